// The real windows, driven as a pupil drives them: clicks and keys in,
// texts, message boxes and focus out.

#include "Appearance.h"
#include "TaskText.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString Prompt = QStringLiteral("Gib das Ergebnis ein und bestätige mit [ENTER]");
const QString Titel = QStringLiteral("Mirelo " MIRELO_VERSION_TEXT);

// What a message box showed before the test closed it.
struct Message {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QString ergebnisWhileShown;
};

// Records mailto: links instead of starting a mail program.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

class FormsTest : public QObject {
    Q_OBJECT

private:
    bool m_germanQtTexts = false;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;

    template <typename W>
    W* control(const char* name) const
    {
        auto* w = form1->findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QPlainTextEdit* anleitung() const { return control<QPlainTextEdit>("Anleitung"); }
    QLineEdit* ergebnis() const { return control<QLineEdit>("Ergebnis"); }
    QString aufgabe() const { return control<QPlainTextEdit>("Aufgabe")->toPlainText(); }
    QString auswertung() const { return control<QPlainTextEdit>("Auswertung")->toPlainText(); }
    QProgressBar* progress() const { return control<QProgressBar>("ProgressBar1"); }

    int solution() const
    {
        const auto task = mirelo::test::parseTask(aufgabe().toStdString());
        if (!task)
            qFatal("malformed task text: %s", qPrintable(aufgabe()));
        return task->result();
    }

    // Types an answer and presses Enter. A message box that comes up is
    // recorded and closed with its "OK" button.
    std::optional<Message> answer(const QString& text, Qt::Key enter = Qt::Key_Return)
    {
        std::optional<Message> seen;
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            seen = Message{box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()),
                           ergebnis()->text()};
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        poll.start();
        ergebnis()->setText(text);
        QTest::keyClick(ergebnis(), enter);
        return seen;
    }
    // Each returns whether the window answered as it should: call inside QVERIFY.
    [[nodiscard]] bool answerRight() { return !answer(QString::number(solution())); }
    [[nodiscard]] bool answerWrong() { return answer(QString::number(solution() + 1)).has_value(); }

    void clickBox(const char* name)
    {
        auto* box = control<QCheckBox>(name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    void startSeries() { QTest::mouseClick(anleitung()->viewport(), Qt::LeftButton); }

private slots:
    // Only the test of Qt's own texts needs the translation; without it the
    // rest still runs.
    void initTestCase() { m_germanQtTexts = installGermanQtTexts(*qApp); }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        form1 = std::make_unique<TForm1>();
        form2 = std::make_unique<TForm2>(form1.get());
        form1->setHilfeFenster(form2.get());
        form1->show();
        QVERIFY(QTest::qWaitForWindowActive(form1.get()));
    }
    void cleanup()
    {
        form2.reset();
        form1.reset();
    }

    void startsWithInstructionsOnly()
    {
        QCOMPARE(form1->windowTitle(), Titel);
        QCOMPARE(form1->size(), QSize(483, 217));
        QCOMPARE(QApplication::focusWidget(), anleitung());
        QVERIFY(anleitung()->isVisible());
        QVERIFY(anleitung()->toPlainText().startsWith(QStringLiteral("Löse die Aufgaben im Kopf.")));
        // The instructions lie above every control they cover.
        for (const char* name : {"Aufgabe", "Ergebnis", "ProgressBar1", "Auswertung", "CheckBoxPlus", "positiv",
                                 "Hilfe", "Neu", "Fertig"}) {
            QWidget* w = control<QWidget>(name);
            QWidget* top = form1->childAt(w->geometry().center());
            QVERIFY2(top == anleitung() || anleitung()->isAncestorOf(top), name);
        }
        QVERIFY(aufgabe().isEmpty());
        QVERIFY(!form2->isVisible());
    }

    void layoutAndFonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        const QString verdana = QStringLiteral("Verdana|DejaVu Sans");
        const QString msSans = QStringLiteral("MS Sans Serif|DejaVu Sans Condensed");
        QTest::newRow("Aufgabe") << "Aufgabe" << QRect(8, 8, 369, 73) << verdana << 40;
        QTest::newRow("Ergebnis") << "Ergebnis" << QRect(384, 8, 89, 73) << verdana << 40;
        QTest::newRow("ProgressBar1") << "ProgressBar1" << QRect(8, 88, 465, 17) << msSans << 11;
        QTest::newRow("Auswertung") << "Auswertung" << QRect(8, 112, 465, 57) << verdana << 16;
        QTest::newRow("CheckBoxPlus") << "CheckBoxPlus" << QRect(8, 176, 97, 17) << msSans << 16;
        QTest::newRow("CheckBoxMinus") << "CheckBoxMinus" << QRect(48, 176, 97, 17) << msSans << 16;
        QTest::newRow("CheckBoxMal") << "CheckBoxMal" << QRect(88, 176, 97, 17) << msSans << 16;
        QTest::newRow("CheckBoxDurch") << "CheckBoxDurch" << QRect(128, 176, 97, 17) << msSans << 13;
        QTest::newRow("positiv") << "positiv" << QRect(168, 176, 121, 17) << msSans << 11;
        QTest::newRow("Hilfe") << "Hilfe" << QRect(336, 176, 41, 33) << msSans << 11;
        QTest::newRow("Neu") << "Neu" << QRect(384, 176, 41, 33) << msSans << 11;
        QTest::newRow("Fertig") << "Fertig" << QRect(432, 176, 41, 33) << msSans << 11;
        QTest::newRow("Anleitung") << "Anleitung" << QRect(8, 8, 465, 201)
                                   << QStringLiteral("Comic Sans MS|Comic Neue") << 16;
    }
    void layoutAndFonts()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        startSeries(); // the working surface has its faces once it shows
        QWidget* w = control<QWidget>(qPrintable(name));
        QCOMPARE(w->geometry(), geometry);
        QVERIFY2(!w->accessibleName().isEmpty(), "a screen reader needs a name");
        const QFontInfo shown(w->font());
        QVERIFY2(family.split('|').contains(shown.family()), qPrintable(shown.family()));
        QCOMPARE(shown.pixelSize(), pixelSize);
    }

    void tabOrder()
    {
        // The focus chain also runs through inner widgets such as scroll
        // bars; only the named controls that Tab stops at count.
        QStringList chain;
        QWidget* start = control<QWidget>("Aufgabe");
        QWidget* w = start;
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && w->parentWidget() == form1.get())
                chain << w->objectName();
            w = w->nextInFocusChain();
        } while (w != start);
        QCOMPARE(chain, QStringList({"Aufgabe", "Ergebnis", "Fertig", "Auswertung", "CheckBoxPlus", "CheckBoxMinus",
                                     "CheckBoxMal", "CheckBoxDurch", "Hilfe", "Anleitung", "positiv", "Neu"}));
    }

    void startsOnClick()
    {
        startSeries();
        QVERIFY(!anleitung()->isVisible());
        QCOMPARE(QApplication::focusWidget(), ergebnis());
        QCOMPARE(auswertung(), Prompt);
        QVERIFY(mirelo::test::parseTask(aufgabe().toStdString()).has_value());
    }

    void startsOnKeysThatEdit_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("starts");
        QTest::newRow("letter") << int(Qt::Key_A) << true;
        QTest::newRow("digit") << int(Qt::Key_7) << true;
        QTest::newRow("space") << int(Qt::Key_Space) << true;
        QTest::newRow("arrow") << int(Qt::Key_Down) << false;
        QTest::newRow("shift") << int(Qt::Key_Shift) << false;
        QTest::newRow("function key") << int(Qt::Key_F5) << false;
    }
    void startsOnKeysThatEdit()
    {
        QFETCH(int, key);
        QFETCH(bool, starts);
        QTest::keyClick(anleitung(), Qt::Key(key));
        QCOMPARE(anleitung()->isVisible(), !starts);
        QCOMPARE(aufgabe().isEmpty(), !starts);
    }

    void tabLeavesInstructionsWithoutStarting()
    {
        QTest::keyClick(anleitung(), Qt::Key_Tab);
        QVERIFY(anleitung()->isVisible());
        QCOMPARE(anleitung()->toPlainText().count('\t'), 0);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>("positiv"));
    }

    void rightAnswerCounts()
    {
        startSeries();
        QVERIFY(answerRight());
        QCOMPARE(auswertung(), QStringLiteral("1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1"));
        QCOMPARE(progress()->maximum(), 1);
        QCOMPARE(progress()->value(), 1);
        QVERIFY(ergebnis()->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), ergebnis());
    }

    void wrongAnswerShowsRightResult()
    {
        startSeries();
        const int loesung = solution();
        const auto message = answer(QString::number(loesung - 1), Qt::Key_Enter); // keypad Enter
        QVERIFY(message);
        QCOMPARE(message->title, Titel);
        QCOMPARE(message->text, QStringLiteral("Richtig war: %1").arg(loesung));
        QCOMPARE(message->icon, QMessageBox::NoIcon);
        QCOMPARE(message->buttonCount, 1);
        QCOMPARE(message->ergebnisWhileShown, QString::number(loesung - 1));
        QCOMPARE(auswertung(), QStringLiteral("0 von 1 Aufgabe richtig entspricht 0,0% und damit Zensur: 6"));
        QCOMPARE(progress()->maximum(), 1);
        QCOMPARE(progress()->value(), 0);
        QCOMPARE(form1->focusWidget(), ergebnis());
    }

    // Text that is no number, from what a child may type to what no child
    // types but anyone can paste: each is refused at once, after the field
    // was emptied, and leaves the series as it was; the task still stands.
    void refusedAnswersChangeNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("decimal comma") << QStringLiteral("7,5");
        QTest::newRow("empty") << QString();
        QTest::newRow("trailing blank") << QStringLiteral("7 ");
        QTest::newRow("megabyte of digits") << QString(1 << 20, QLatin1Char('7'));
        QTest::newRow("megabyte of letters") << QString(1 << 20, QLatin1Char('x'));
        QTest::newRow("control characters") << QStringLiteral("\x01\x1b\x7f");
        QTest::newRow("tab before digit") << QStringLiteral("\t5");
        QTest::newRow("arabic-indic digit") << QStringLiteral("\u0663");
        QTest::newRow("fullwidth digit") << QStringLiteral("\uFF17");
        QTest::newRow("superscript two") << QStringLiteral("\u00B2");
        QTest::newRow("nul after digit") << QString::fromUtf16(u"5\0", 2);
        QTest::newRow("nul alone") << QString(1, QChar(0));
        QTest::newRow("minus sign") << QStringLiteral("\u22125");
    }
    void refusedAnswersChangeNothing()
    {
        QFETCH(QString, text);
        startSeries();
        QVERIFY(answerRight());
        const QString task = aufgabe();
        const QString score = auswertung();
        const auto message = answer(text);
        QVERIFY(message);
        QCOMPARE(message->text, QStringLiteral("Keine gültige Eingabe"));
        QCOMPARE(message->title, Titel);
        QVERIFY(message->ergebnisWhileShown.isEmpty());
        QCOMPARE(aufgabe(), task);
        QCOMPARE(auswertung(), score);
        QCOMPARE(progress()->maximum(), 1);
        QCOMPARE(progress()->value(), 1);
        QVERIFY(answerRight());
        QCOMPARE(auswertung(), QStringLiteral("2 von 2 Aufgaben richtig entspricht 100,0% und damit Zensur: 1"));
    }

    void decimalSeparatorFollowsLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << "2 von 3 Aufgaben richtig entspricht 66,7% und damit Zensur: 3";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                 << "2 von 3 Aufgaben richtig entspricht 66.7% und damit Zensur: 3";
    }
    void decimalSeparatorFollowsLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        QLocale::setDefault(locale);
        startSeries();
        QVERIFY(answerRight());
        QVERIFY(answerWrong());
        QVERIFY(answerRight());
        QCOMPARE(auswertung(), expected);
        QCOMPARE(progress()->maximum(), 3);
        QCOMPARE(progress()->value(), 2);
    }

    void everyChoiceRestarts_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch", "positiv", "Neu"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyChoiceRestarts()
    {
        QFETCH(QString, name);
        startSeries();
        QVERIFY(answerRight());
        QVERIFY(answerWrong());
        if (name == QLatin1String("Neu"))
            QTest::mouseClick(control<QPushButton>("Neu"), Qt::LeftButton);
        else
            clickBox(qPrintable(name));
        QCOMPARE(auswertung(), Prompt);
        QCOMPARE(progress()->value(), 0);
        QCOMPARE(form1->focusWidget(), ergebnis());
        QVERIFY(answerRight());
        QCOMPARE(auswertung(), QStringLiteral("1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1"));
    }

    void clearingAllOperationsLeavesPlus_data()
    {
        QTest::addColumn<QString>("last");
        for (const char* name : {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void clearingAllOperationsLeavesPlus()
    {
        QFETCH(QString, last);
        startSeries();
        for (const char* name : {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch"}) {
            if (last != QLatin1String(name))
                clickBox(name);
        }
        QVERIFY(answerRight());
        clickBox(qPrintable(last));
        QVERIFY(control<QCheckBox>("CheckBoxPlus")->isChecked());
        for (const char* name : {"CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch"})
            QVERIFY2(!control<QCheckBox>(name)->isChecked(), name);
        QCOMPARE(auswertung(), Prompt);
        QCOMPARE(progress()->value(), 0);
        for (int i = 0; i < 20; ++i) {
            QVERIFY2(aufgabe().contains(QStringLiteral(" + ")), qPrintable(aufgabe()));
            QVERIFY(answerRight());
        }
        QCOMPARE(auswertung(), QStringLiteral("20 von 20 Aufgaben richtig entspricht 100,0% und damit Zensur: 1"));
    }

    void helpShowsOneWindowAndLeavesSeries()
    {
        startSeries();
        QVERIFY(answerRight());
        const QString task = aufgabe();
        const QString score = auswertung();
        auto* hilfe = control<QPushButton>("Hilfe");
        QTest::mouseClick(hilfe, Qt::LeftButton);
        QTest::mouseClick(hilfe, Qt::LeftButton);
        QVERIFY(form2->isVisible());
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            shown += w->isVisible() && qobject_cast<TForm2*>(w) ? 1 : 0;
        QCOMPARE(shown, 1);
        QCOMPARE(form1->focusWidget(), ergebnis());

        QTest::mouseClick(form2->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        QVERIFY(!form2->isVisible());
        QTest::mouseClick(hilfe, Qt::LeftButton);
        QVERIFY(form2->isVisible());
        form2->close(); // the frame's close button
        QVERIFY(!form2->isVisible());
        QCOMPARE(aufgabe(), task);
        QCOMPARE(auswertung(), score);
    }

    void helpWindowContent()
    {
        QCOMPARE(form2->windowTitle(), QStringLiteral("Hilfe"));
        QCOMPARE(form2->size(), QSize(382, 275));
        QVERIFY(form2->windowFlags().testFlag(Qt::Tool));
        auto* label = form2->findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label);
        const QStringList lines = label->text().split('\n');
        QCOMPARE(lines.size(), 14);
        QCOMPARE(lines.first(), QStringLiteral("ESELSBRÜCKE - mehr muss man nicht wissen:"));
        QCOMPARE(lines.last(), QStringLiteral("> das Vorzeichen entsprechend der Regel oben nehmen"));
        QCOMPARE(QFontInfo(label->font()).pixelSize(), 13);
    }

    void feedbackLinkOpensMailto()
    {
        MailCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
        auto* link = control<QLabel>("eMailAdr");
        QTest::mouseClick(link, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.first().scheme(), QStringLiteral("mailto"));
        QCOMPARE(catcher.urls.first().path(), link->text());
        QVERIFY(!catcher.urls.first().toString().contains(' '));
        QVERIFY(link->geometry().left() > control<QLabel>("eMailAnsage")->geometry().right());
    }

    void qtOwnTextsAreGerman()
    {
        QVERIFY2(m_germanQtTexts, "Qt's German texts (qt6-translations-l10n) are not installed");
        std::unique_ptr<QMenu> menu(ergebnis()->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text().section('\t', 0, 0).remove('&');
        QVERIFY2(texts.contains(QStringLiteral("Einfügen")), qPrintable(texts.join(", ")));
        QVERIFY2(texts.contains(QStringLiteral("Alles auswählen")), qPrintable(texts.join(", ")));
    }

    // Last: it runs the event loop until the program would end.
    void endeQuitsWithHelpOpen()
    {
        QTest::mouseClick(control<QPushButton>("Hilfe"), Qt::LeftButton);
        QVERIFY(form2->isVisible());
        QTimer::singleShot(0, form1.get(),
                           [this] { QTest::mouseClick(control<QPushButton>("Fertig"), Qt::LeftButton); });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!form1->isVisible());
    }
};

QTEST_MAIN(FormsTest)
#include "FormsTest.moc"
