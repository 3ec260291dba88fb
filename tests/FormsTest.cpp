// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real windows, driven as a pupil drives them: clicks and keys in,
// texts, message boxes and focus out.

#include "SpokenTasks.h"
#include "Contrast.h"
#include "Outlines.h"
#include "QtTexts.h"
#include "WindowDriver.h"
#include "WindowTexts.h"
#include "ScoreBar.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Zufall.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString Prompt = QString::fromUtf8(mirelo::aufforderung);
const QString Title = QString::fromUtf8(mirelo::texte::titel);

// A task as a person reads it aloud, as the table of spoken tasks gives it:
// "(-3) · 4 =" is "minus 3 mal 4". The window tests' seed poses the same
// tasks each time; each must stand in the table.
QString readAloud(const QString& task)
{
    const auto spoken = mirelo::test::spokenTask(task.toStdString());
    return spoken ? QString::fromStdString(*spoken) : QStringLiteral("(add \"%1\" to spoken-tasks.tsv)").arg(task);
}

// What a message box showed before the test closed it.
struct Message {
    QString title;
    QString heardName; // what a screen reader names it by
    QString text;
    QString heardText; // and what it reads of its text
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QString answerWhileShown;
};

// Switches accessibility on, as a screen reader does, and records the
// announcements Qt raises for a window, in the form the Qt at hand raises
// them: from Qt 6.8 on an announcement event; before it, on Windows, a value
// change of the window that carries the text, elsewhere an element of the
// notification role shown. What would reach the platform's bridge reaches
// the recorder instead.
class HeardAnnouncements {
public:
    explicit HeardAnnouncements(QWidget* window)
    {
        s_window = window;
        s_heard = &m_heard;
        s_whileMessageUp = &m_whileMessageUp;
        m_platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        m_wasActive = m_platform->isActive();
        m_platform->setActive(true);
        m_previous = QAccessible::installUpdateHandler(record);
    }
    ~HeardAnnouncements()
    {
        QAccessible::installUpdateHandler(m_previous);
        m_platform->setActive(m_wasActive);
        s_heard = nullptr;
    }
    HeardAnnouncements(const HeardAnnouncements&) = delete;
    HeardAnnouncements& operator=(const HeardAnnouncements&) = delete;

    // What was said since the last call; waits for the first, as a held
    // announcement is said once the window is active.
    QStringList take()
    {
        static_cast<void>(QTest::qWaitFor([this] { return !m_heard.isEmpty(); }, mirelo::test::platformWait));
        return std::exchange(m_heard, {});
    }
    // Whether anything was said since the last take().
    bool quiet() const { return m_heard.isEmpty(); }
    // Announcements raised while a message was up: a screen reader would
    // say them over the message, or drop them.
    const QStringList& whileMessageUp() const { return m_whileMessageUp; }

private:
    static void record(QAccessibleEvent* event)
    {
        if (!s_heard)
            return;
        QString text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement && event->object() == s_window)
            text = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#elif defined(Q_OS_WIN)
        if (event->type() == QAccessible::ValueChanged && event->object() == s_window)
            text = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
#else
        QAccessibleInterface* element = event->accessibleInterface();
        // What Orca reads of a notification: its name and its labels.
        if (event->type() == QAccessible::ObjectShow && element && element->role() == QAccessible::Notification
            && element->window() == s_window->windowHandle()) {
            QStringList parts{element->text(QAccessible::Name)};
            for (int i = 0; i < element->childCount(); ++i)
                if (element->child(i)->role() == QAccessible::StaticText)
                    parts.append(element->child(i)->text(QAccessible::Name));
            parts.removeAll(QString());
            text = parts.join(u' ');
        }
#endif
        // A bar that reports its value is read out unasked, or beeped.
        if (event->type() == QAccessible::ValueChanged && event->accessibleInterface()
            && event->accessibleInterface()->role() == QAccessible::ProgressBar)
            text = QStringLiteral("(progress bar) ")
                 + static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
        if (text.isEmpty())
            return;
        s_heard->append(text);
        if (QApplication::activeModalWidget())
            s_whileMessageUp->append(text);
    }

    static inline QWidget* s_window = nullptr;
    static inline QStringList* s_heard = nullptr;
    static inline QStringList* s_whileMessageUp = nullptr;
    QStringList m_heard;
    QStringList m_whileMessageUp;
    QPlatformAccessibility* m_platform = nullptr;
    bool m_wasActive = false;
    QAccessible::UpdateHandler m_previous = nullptr;
};

} // namespace

class FormsTest : public QObject {
    Q_OBJECT

private:
    bool m_germanQtTexts = false;
    // Every test sees the same tasks.
    mirelo::MersenneZufall random{[] { return std::uint64_t{2026}; }};
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;

    template <typename W>
    W* control(const char* name) const
    {
        return mirelo::test::control<W>(form1.get(), name);
    }
    QPlainTextEdit* anleitung() const { return control<QPlainTextEdit>("Anleitung"); }
    QLineEdit* ergebnis() const { return control<QLineEdit>("Ergebnis"); }
    QString aufgabe() const { return control<QPlainTextEdit>("Aufgabe")->toPlainText(); }
    QString auswertung() const { return control<QPlainTextEdit>("Auswertung")->toPlainText(); }
    ScoreBar* progress() const { return control<ScoreBar>("ProgressBar1"); }

    int solution() const
    {
        const auto result = mirelo::test::solution(form1.get());
        if (!result)
            qFatal("malformed task text: %s", qPrintable(aufgabe()));
        return *result;
    }

    // Types an answer and presses Enter. A message box that comes up is
    // recorded and closed with its "OK" button.
    std::optional<Message> answer(const QString& text, Qt::Key enter = Qt::Key_Return)
    {
        std::optional<Message> seen;
        const mirelo::test::MessageWatcher watcher(this, 5, [&](QMessageBox* box) {
            if (seen)
                return; // only the first
            QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(box);
            QString heardText;
            for (int i = 0; i < heard->childCount() && heardText.isEmpty(); ++i) {
                if (heard->child(i)->role() == QAccessible::StaticText)
                    heardText = heard->child(i)->text(QAccessible::Name);
            }
            seen = Message{box->windowTitle(), heard->text(QAccessible::Name), box->text(), heardText,
                           box->icon(),        int(box->buttons().size()),     ergebnis()->text()};
            QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
        });
        ergebnis()->setText(text);
        QTest::keyClick(ergebnis(), enter);
        return seen;
    }
    // Each returns whether the window answered as it should: call inside QVERIFY.
    [[nodiscard]] bool answerRight() { return !answer(QString::number(solution())); }
    [[nodiscard]] bool answerWrong() { return answer(QString::number(solution() + 1)).has_value(); }

    // The boxes +, -, ·, : and "nur positive Zahlen", each 1 where checked.
    QString boxes() const
    {
        QString checked;
        for (const char* name : {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch", "positiv"})
            checked += control<QCheckBox>(name)->isChecked() ? u'1' : u'0';
        return checked;
    }
    void clickBox(const char* name)
    {
        auto* box = control<QCheckBox>(name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // Where the style puts a part of a check box.
    static QRect styleRect(QCheckBox* box, QStyle::SubElement part)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(part, &option, box);
    }
    void startSeries() { QTest::mouseClick(anleitung()->viewport(), Qt::LeftButton); }

    // Puts `palette` on the application until the returned guard goes.
    [[nodiscard]] static auto usePalette(const QPalette& palette)
    {
        auto restore = qScopeGuard([before = QApplication::palette()] { QApplication::setPalette(before); });
        QApplication::setPalette(palette);
        // Qt hands a new application palette on to the widgets by events.
        QCoreApplication::processEvents();
        return restore;
    }

    // A light, a dark and a high-contrast palette.
    static void paletteRows()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("default") << QApplication::palette();
        // Adwaita-dark as Qt's GTK platform theme gives it.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
        dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
        dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
        dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
        dark.setColor(QPalette::Link, QColor(0x30, 0x8c, 0xc6));
        QTest::newRow("dark") << dark;
        QPalette contrast;
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            contrast.setColor(role, Qt::black);
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            contrast.setColor(role, Qt::white);
        contrast.setColor(QPalette::Link, QColor(0x00, 0x00, 0xee));
        QTest::newRow("high contrast") << contrast;
    }

private slots:
    // Only the test of Qt's own texts needs the translation; without it the
    // rest still runs.
    void initTestCase()
    {
        m_germanQtTexts = installGermanQtTexts(*qApp);
        outlineControls();
    }

    void init()
    {
        // Any warning fails, but one: Wine has no dark window border setting
        // for Qt's Windows plugin to read when the palette changes, which a
        // real Windows has.
        QTest::failOnWarning(QRegularExpression(
            QStringLiteral("^(?!queryDarkBorder: Unable to retrieve dark window border setting)")));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        form1 = std::make_unique<TForm1>(random);
        form2 = std::make_unique<TForm2>(form1.get());
        form1->setHelpWindow(form2.get());
        form1->show();
        QVERIFY(QTest::qWaitForWindowActive(form1.get(), mirelo::test::platformWait));
    }
    void cleanup()
    {
        form2.reset();
        form1.reset();
    }

    void startsWithInstructionsOnly()
    {
        QCOMPARE(form1->windowTitle(), Title);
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
        const QString msSans = QStringLiteral("Microsoft Sans Serif|DejaVu Sans Condensed");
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
        // A bitmap face comes in a few sizes and cannot grow on a scaled screen.
        QVERIFY2(QFontDatabase::isSmoothlyScalable(shown.family()), qPrintable(shown.family()));
    }

    // At any scale (QT_SCALE_FACTOR=2 runs this suite again) the windows
    // grow as a whole, and every caption fits the room it has.
    void nothingClippedOrOverlapping()
    {
        startSeries();
        const qreal scale = form1->devicePixelRatioF();
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(scale, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        QCOMPARE(form1->size(), QSize(483, 217));
        QCOMPARE(form1->grab().size(), QSize(483, 217) * scale); // in the screen's pixels
        QCOMPARE(form2->grab().size(), QSize(382, 275) * scale);
        const auto fits = [](QWidget* w, const QString& text, int room) {
            const int needed = w->fontMetrics().horizontalAdvance(text);
            if (needed <= room)
                return true;
            qWarning("%s: \"%s\" needs %d px, has %d", qPrintable(w->objectName()), qPrintable(text), needed, room);
            return false;
        };
        for (const char* name : {"eMailAdr", "eMailAnsage"}) {
            auto* label = control<QLabel>(name);
            QVERIFY(fits(label, label->text(), label->width()));
        }
        QVERIFY(control<QLabel>("eMailAnsage")->geometry().right() < control<QLabel>("eMailAdr")->geometry().left());
        for (const char* name : {"Neu", "Hilfe", "Fertig"}) {
            auto* button = control<QPushButton>(name);
            QVERIFY(fits(button, button->text(), button->width() - 4));
        }
        // A box's caption must show in the part that the next box leaves free.
        for (const char* name : {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch", "positiv"}) {
            auto* box = control<QCheckBox>(name);
            const QRect caption = styleRect(box, QStyle::SE_CheckBoxContents);
            const int captionEnd = caption.left() + box->fontMetrics().horizontalAdvance(box->text());
            QWidget* above = form1->childAt(box->mapTo(form1.get(), QPoint(captionEnd, box->height() / 2)));
            QVERIFY2(above == box, name);
        }
        auto* label = form2->findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label->sizeHint().width() <= label->width());
        QVERIFY(label->sizeHint().height() <= label->height());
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
        QStringList described;
        for (const mirelo::texte::Steuerelement* c : mirelo::texte::tabFolge)
            described << QString::fromLatin1(c->name);
        QCOMPARE(chain, described);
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
        const int result = solution();
        const auto message = answer(QString::number(result - 1), Qt::Key_Enter); // keypad Enter
        QVERIFY(message);
        QCOMPARE(message->title, Title);
        QCOMPARE(message->text, QStringLiteral("Richtig war: %1").arg(result));
        // Heard without the colon, a negative result as "minus 6".
        QCOMPARE(message->heardText, QStringLiteral("Richtig war %1%2").arg(result < 0 ? "minus " : "").arg(std::abs(result)));
        QCOMPARE(message->icon, QMessageBox::NoIcon);
        QCOMPARE(message->buttonCount, 1);
        QCOMPARE(message->answerWhileShown, QString::number(result - 1));
        QCOMPARE(auswertung(), QStringLiteral("0 von 1 Aufgabe richtig entspricht 0,0% und damit Zensur: 6"));
        QCOMPARE(progress()->maximum(), 1);
        QCOMPARE(progress()->value(), 0);
        QCOMPARE(form1->focusWidget(), ergebnis());
    }

    // A held Enter grades once: its repeats find the field emptied and are
    // let be. A typed answer is graded whether or not its Enter comes marked
    // as a repeat.
    void heldEnterGradesOnce_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("graded");
        QTest::newRow("empty field, repeat") << false << true << false;
        QTest::newRow("empty field, press") << false << false << true; // refused
        QTest::newRow("typed answer, repeat") << true << true << true;
        QTest::newRow("typed answer, press") << true << false << true;
    }
    void heldEnterGradesOnce()
    {
        QFETCH(bool, typed);
        QFETCH(bool, repeat);
        QFETCH(bool, graded);
        startSeries();
        const QString task = aufgabe();
        bool messageShown = false;
        const mirelo::test::MessageWatcher watcher(this, 5, [&](QMessageBox* box) {
            messageShown = true;
            QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
        });
        if (typed)
            ergebnis()->setText(QString::number(solution()));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(ergebnis(), &press);
        const bool changed = aufgabe() != task || messageShown;
        QCOMPARE(changed, graded);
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
        QCOMPARE(message->title, Title);
        QVERIFY(message->answerWhileShown.isEmpty());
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

    // Enter, either key, presses the focused button as Space does.
    void enterPressesFocusedButton_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        for (const char* name : {"Neu", "Hilfe", "Fertig"}) {
            QTest::addRow("%s Return", name) << QString::fromLatin1(name) << int(Qt::Key_Return);
            QTest::addRow("%s keypad Enter", name) << QString::fromLatin1(name) << int(Qt::Key_Enter);
            QTest::addRow("%s Space", name) << QString::fromLatin1(name) << int(Qt::Key_Space);
        }
    }
    void enterPressesFocusedButton()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        startSeries();
        QVERIFY(answerRight());
        auto* button = control<QPushButton>(qPrintable(name));
        button->setFocus();
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(button, Qt::Key(key));
        QCOMPARE(clicked.size(), 1);
        if (name == QLatin1String("Neu"))
            QCOMPARE(auswertung(), Prompt);
        else if (name == QLatin1String("Hilfe"))
            QVERIFY(form2->isVisible());
        else
            QVERIFY(!form1->isVisible());
    }

    void helpOkTakesEnterAndSpace_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void helpOkTakesEnterAndSpace()
    {
        QFETCH(int, key);
        QTest::mouseClick(control<QPushButton>("Hilfe"), Qt::LeftButton);
        QVERIFY(mirelo::test::waitForKeyboard(form2.get()));
        auto* ok = form2->findChild<QPushButton*>(QStringLiteral("Button1"));
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key(key));
        QVERIFY(!form2->isVisible());
    }

    // A box toggles wherever it shows: on its mark, its caption and the
    // blank space right of the caption, up to where the next box covers it.
    void checkBoxReactsOnItsWholeVisibleRectangle_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch", "positiv"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void checkBoxReactsOnItsWholeVisibleRectangle()
    {
        QFETCH(QString, name);
        startSeries();
        auto* box = control<QCheckBox>(qPrintable(name));
        // The right-most column where this box lies on top: blank space,
        // outside what the style itself counts as the box's click area.
        const QRect styleClickArea = styleRect(box, QStyle::SE_CheckBoxClickRect);
        QPoint blank;
        for (int x = box->width() - 1; x >= 0 && blank.isNull(); --x) {
            const QPoint local(x, box->height() / 2);
            if (form1->childAt(box->mapTo(form1.get(), local)) == box)
                blank = local;
        }
        QVERIFY2(!blank.isNull(), "the box shows nowhere");
        QVERIFY2(!styleClickArea.contains(blank), "no blank space found right of the caption");

        const bool before = box->isChecked();
        QTest::mousePress(box, Qt::LeftButton, {}, blank);
        QVERIFY2(box->isDown(), "pressed look");
        QTest::mouseRelease(box, Qt::LeftButton, {}, blank);
        QCOMPARE(box->isChecked(), !before);
        QCOMPARE(auswertung(), Prompt);
    }

    // A press that is dragged off the control and released there is no click.
    void releaseElsewhereIsNoClick()
    {
        mirelo::test::MailCatcher catcher;

        QWidget* instructions = anleitung()->viewport();
        QTest::mousePress(instructions, Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseRelease(instructions, Qt::LeftButton, {}, QPoint(-60, 40));
        QVERIFY(anleitung()->isVisible());
        QVERIFY(aufgabe().isEmpty());

        startSeries();
        auto* link = control<QLabel>("eMailAdr");
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(5, -40));
        QCOMPARE(catcher.urls.size(), 0);
        // Pressed elsewhere and released on it is no click either.
        QTest::mousePress(control<QLabel>("eMailAnsage"), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(catcher.urls.size(), 0);
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(catcher.urls.size(), 1);
    }

    // The instructions lie on the window's face in its text colour, whatever
    // the theme; the working fields keep the colours of text fields.
    void instructionsTakeTheWindowColours()
    {
        const auto check = [this] {
            const QPalette window = form1->palette();
            const QPalette instructions = anleitung()->palette();
            QCOMPARE(instructions.color(QPalette::Base), window.color(QPalette::Window));
            QCOMPARE(instructions.color(QPalette::Text), window.color(QPalette::WindowText));
            const QPalette task = control<QWidget>("Aufgabe")->palette();
            QCOMPARE(task.color(QPalette::Base), window.color(QPalette::Base));
            QVERIFY(task.color(QPalette::Base) != window.color(QPalette::Window));
        };
        check();
        if (QTest::currentTestFailed())
            return;

        const QPalette light = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(light); });
        QPalette dark = light;
        dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
        QApplication::setPalette(dark);
        // Qt hands a new application palette on to the widgets by events.
        QCoreApplication::processEvents();
        QCOMPARE(form1->palette().color(QPalette::Window), dark.color(QPalette::Window));
        check();
    }

    // What a screen reader hears of each control: the visible text, through
    // the control's name or its text, its signs in words.
    void screenReaderHearsWhatIsVisible_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("heard");
        QTest::newRow("eMailAdr") << "eMailAdr" << QStringLiteral("Feedback-Adresse, %1"); // %1: the address
        QTest::newRow("eMailAnsage") << "eMailAnsage" << QStringLiteral("Verbesserungsvorschläge nur schriftlich an");
        QTest::newRow("Neu") << "Neu" << QStringLiteral("Neu");
        QTest::newRow("Hilfe") << "Hilfe" << QStringLiteral("Hilfe");
        QTest::newRow("Fertig") << "Fertig" << QStringLiteral("ENDE");
        QTest::newRow("CheckBoxPlus") << "CheckBoxPlus" << QStringLiteral("Plus-Aufgaben");
        QTest::newRow("CheckBoxMinus") << "CheckBoxMinus" << QStringLiteral("Minus-Aufgaben");
        QTest::newRow("CheckBoxMal") << "CheckBoxMal" << QStringLiteral("Mal-Aufgaben");
        QTest::newRow("CheckBoxDurch") << "CheckBoxDurch" << QStringLiteral("Geteilt-Aufgaben");
        QTest::newRow("positiv") << "positiv" << QStringLiteral("nur positive Zahlen");
        QTest::newRow("Ergebnis") << "Ergebnis" << QStringLiteral("Dein Ergebnis");
        QTest::newRow("ProgressBar1") << "ProgressBar1" << QStringLiteral("Anteil richtiger Lösungen");
        QTest::newRow("Aufgabe") << "Aufgabe" << QStringLiteral("Aufgabe");
        QTest::newRow("Auswertung") << "Auswertung" << QStringLiteral("Auswertung");
        QTest::newRow("Anleitung") << "Anleitung" << QStringLiteral("Anleitung");
    }
    void screenReaderHearsWhatIsVisible()
    {
        QFETCH(QString, name);
        QFETCH(QString, heard);
        startSeries();
        QVERIFY(answerRight());
        QWidget* w = control<QWidget>(qPrintable(name));
        if (heard.contains(QLatin1String("%1")))
            heard = heard.arg(static_cast<QLabel*>(w)->text());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), heard);
        // A text field's content is read through its text, not its name:
        // the task as a person reads it aloud, the other fields as they
        // stand but for signs a screen reader would say as words. It is all
        // one line, so a screen reader that reads the line under the cursor
        // reads it whole.
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
            QAccessibleTextInterface* text = a->textInterface();
            QVERIFY(text);
            const QString all = text->text(0, text->characterCount());
            if (name == QLatin1String("Aufgabe"))
                QCOMPARE(all, readAloud(edit->toPlainText()));
            else if (name == QLatin1String("Auswertung"))
                QCOMPARE(all, QStringLiteral("1 von 1 Aufgabe richtig entspricht 100 Komma 0 Prozent und damit Zensur 1"));
            else
                QCOMPARE(all, edit->toPlainText().simplified());
            int start = -1, end = -1;
            QCOMPARE(text->textAtOffset(text->characterCount() / 2, QAccessible::LineBoundary, &start, &end), all);
        }
    }

    // The help meets a screen reader as a dialog named by its title, which
    // it reads out whole as it opens: the memory aid with its signs in words,
    // then its one button.
    void screenReaderHearsTheHelp()
    {
        QAccessibleInterface* help = QAccessible::queryAccessibleInterface(form2.get());
        QCOMPARE(help->role(), QAccessible::Dialog);
        QCOMPARE(help->text(QAccessible::Name), form2->windowTitle());
        QStringList heard;
        for (int i = 0; i < help->childCount(); ++i) {
            const QAccessibleInterface* part = help->child(i);
            heard << QStringLiteral("%1: %2").arg(int(part->role())).arg(part->text(QAccessible::Name));
        }
        const QString aid = QString::fromUtf8(mirelo::texte::Label1.gesprochen);
        const QStringList expected{QStringLiteral("%1: %2").arg(int(QAccessible::StaticText)).arg(aid),
                                   QStringLiteral("%1: %2").arg(int(QAccessible::Button)).arg(QStringLiteral("OK"))};
        QCOMPARE(heard, expected);
        const QRegularExpression sign(QStringLiteral("[^\\w\\s.,]"), QRegularExpression::UseUnicodePropertiesOption);
        QVERIFY2(!aid.contains(sign), qPrintable(aid));
    }

    // Each window is centred on the desktop as a whole, frame and title bar
    // included; the help window so wherever the main window stands.
    void windowsCentredWithTheirFrame()
    {
        const QPoint desktop = form1->screen()->availableGeometry().center();
        const auto centred = [&](QWidget* w) {
            return (w->frameGeometry().center() - desktop).manhattanLength() <= 2;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(form1->frameGeometry().height() > form1->height(),
                                  "the window manager frames the window", mirelo::test::platformWait);
        QTRY_VERIFY2_WITH_TIMEOUT(centred(form1.get()),
                                  qPrintable(QStringLiteral("frame %1,%2").arg(form1->frameGeometry().x())
                                                 .arg(form1->frameGeometry().y())), mirelo::test::platformWait);
        form1->move(form1->pos() + QPoint(200, 150));
        QTRY_VERIFY_WITH_TIMEOUT(!centred(form1.get()), mirelo::test::platformWait);
        QTest::mouseClick(control<QPushButton>("Hilfe"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(form2.get(), mirelo::test::platformWait));
        QTRY_VERIFY2_WITH_TIMEOUT(form2->frameGeometry().height() > form2->height(),
                                  "the window manager frames the help", mirelo::test::platformWait);
        QTRY_VERIFY_WITH_TIMEOUT(centred(form2.get()), mirelo::test::platformWait);
    }

    // The whole main window with the keyboard alone, from the first key to ENDE.
    void keyboardOnlyFromFirstKeyToEnde()
    {
        QWindow* window = form1->windowHandle();
        const auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
            QTest::keyClick(QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : window, k, mods);
        };
        const auto type = [&](const QString& text) {
            for (const QChar c : text)
                QTest::keyClick(window, c.toLatin1());
        };
        const auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };

        type(QStringLiteral("a")); // the instructions ask for a key
        QVERIFY(!anleitung()->isVisible());
        QCOMPARE(focused(), QStringLiteral("Ergebnis"));

        type(QString::number(solution()));
        key(Qt::Key_Return);
        QCOMPARE(auswertung(), QStringLiteral("1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1"));

        // The message box takes the next key.
        QString boxTitle;
        QTimer closer;
        closer.setInterval(5);
        connect(&closer, &QTimer::timeout, this, [&] {
            if (QWidget* box = mirelo::test::openMessage()) {
                closer.stop();
                boxTitle = box->windowTitle();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        closer.start();
        type(QString::number(solution() + 1));
        key(Qt::Key_Return);
        QCOMPARE(boxTitle, Title);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(auswertung(), QStringLiteral("1 von 2 Aufgaben richtig entspricht 50,0% und damit Zensur: 4"));
        // The window manager gives the keyboard back to the main window.
        QVERIFY(mirelo::test::waitForKeyboard(form1.get()));
        QCOMPARE(focused(), QStringLiteral("Ergebnis"));

        // Tab past ENDE and the evaluation to "+", Space clears it: a new series.
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("CheckBoxPlus"));
        key(Qt::Key_Space);
        QVERIFY(!control<QCheckBox>("CheckBoxPlus")->isChecked());
        QCOMPARE(auswertung(), Prompt);
        QCOMPARE(focused(), QStringLiteral("Ergebnis"));

        // On to "Hilfe"; Enter opens the help, Enter on its OK closes it.
        for (int i = 0; i < 7; ++i)
            key(Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("Hilfe"));
        key(Qt::Key_Return);
        QVERIFY(mirelo::test::waitForKeyboard(form2.get()));
        key(Qt::Key_Return);
        QVERIFY(!form2->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(form1.get(), mirelo::test::platformWait));
        QCOMPARE(focused(), QStringLiteral("Ergebnis"));

        // One more answer, then backwards round to "Neu": Enter starts afresh.
        type(QString::number(solution()));
        key(Qt::Key_Enter);
        QCOMPARE(auswertung(), QStringLiteral("1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1"));
        key(Qt::Key_Backtab);
        key(Qt::Key_Backtab);
        QCOMPARE(focused(), QStringLiteral("Neu"));
        key(Qt::Key_Return);
        QCOMPARE(auswertung(), Prompt);
        QCOMPARE(focused(), QStringLiteral("Ergebnis"));

        key(Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("Fertig"));
        key(Qt::Key_Return);
        QVERIFY(!form1->isVisible());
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

    // What each control shows, its tooltip and the name a screen reader
    // gives it, before a series starts: what the source of texts says, as
    // on the page.
    void textsAsShown()
    {
        QJsonObject shown;
        const auto add = [&shown](QWidget* w, const QString& text) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(accessible, qPrintable(w->objectName()));
            shown.insert(w->objectName(),
                         QJsonObject{{QStringLiteral("text"), text},
                                     {QStringLiteral("hint"), w->toolTip()},
                                     {QStringLiteral("name"), accessible->text(QAccessible::Name)}});
        };
        for (const char* name : {"Neu", "Fertig", "Hilfe"})
            add(control<QPushButton>(name), control<QPushButton>(name)->text());
        for (const char* name : {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch", "positiv"})
            add(control<QCheckBox>(name), control<QCheckBox>(name)->text());
        for (const char* name : {"eMailAdr", "eMailAnsage"})
            add(control<QLabel>(name), control<QLabel>(name)->text());
        for (const char* name : {"Aufgabe", "Auswertung", "Anleitung"})
            add(control<QPlainTextEdit>(name), control<QPlainTextEdit>(name)->toPlainText());
        add(ergebnis(), ergebnis()->text());
        add(progress(), QString());
        add(form1.get(), form1->windowTitle());
        add(form2.get(), form2->windowTitle());
        add(form2->findChild<QLabel*>(QStringLiteral("Label1")),
            form2->findChild<QLabel*>(QStringLiteral("Label1"))->text());
        add(form2->findChild<QPushButton*>(QStringLiteral("Button1")),
            form2->findChild<QPushButton*>(QStringLiteral("Button1"))->text());
        // Every control of both windows, each under its own name, as the
        // source of texts has it.
        const QJsonObject source =
            QJsonDocument::fromJson(QByteArray::fromStdString(mirelo::test::windowTextsJson()))["controls"].toObject();
        QCOMPARE(QStringList(shown.keys()), QStringList(source.keys()));
        for (auto control = source.begin(); control != source.end(); ++control) {
            // A control without a name of its own is read by its name here
            // all the same: the text for the ear where it has one, else its
            // shown text.
            QJsonObject described = control.value().toObject();
            for (const char* instead : {"spoken", "text"}) {
                if (described[QStringLiteral("name")].toString().isEmpty())
                    described[QStringLiteral("name")] = described[QString::fromLatin1(instead)];
            }
            for (const char* field : {"text", "hint", "name"}) {
                const QString key = QString::fromLatin1(field);
                QVERIFY2(shown[control.key()][key] == described[key],
                         qPrintable(QStringLiteral("%1 %2: shown \"%3\", the description has \"%4\"")
                                        .arg(control.key(), key, shown[control.key()][key].toString(),
                                             described[key].toString())));
            }
        }
    }

    // The window takes its tasks from the random source it is given: one
    // seed, one series, however often it is played.
    void oneSeedGivesTheSameTasks()
    {
        const auto series = [](std::uint64_t seed) {
            mirelo::MersenneZufall source([seed] { return seed; });
            TForm1 form(source);
            form.show();
            QTest::keyClick(mirelo::test::control<QPlainTextEdit>(&form, "Anleitung"), Qt::Key_A);
            auto* answer = mirelo::test::control<QLineEdit>(&form, "Ergebnis");
            QStringList tasks;
            for (int i = 0; i < 20; ++i) {
                tasks << mirelo::test::control<QPlainTextEdit>(&form, "Aufgabe")->toPlainText();
                answer->setText(QString::number(mirelo::test::solution(&form).value_or(0)));
                QTest::keyClick(answer, Qt::Key_Return);
            }
            return tasks;
        };
        const QStringList first = series(7);
        QCOMPARE(series(7), first);
        QVERIFY(series(8) != first);
    }

    // A teacher's choice sets the boxes before the pupil starts, and the
    // first series has only its operations.
    void teacherChoiceSetsTheBoxes()
    {
        form1->vorwaehlen({{mirelo::Rechenart::Mal, mirelo::Rechenart::Durch}, true});
        QVERIFY(anleitung()->isVisible()); // no series started yet
        QCOMPARE(boxes(), QStringLiteral("00111"));
        startSeries();
        QCOMPARE(boxes(), QStringLiteral("00111"));
        for (int i = 0; i < 20; ++i) {
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ [·:] \\d+ =$")).match(aufgabe()).hasMatch(),
                     qPrintable(aufgabe()));
            QVERIFY(answerRight());
        }
    }

    void feedbackLinkOpensMailto()
    {
        startSeries(); // the instructions cover the address until then
        mirelo::test::MailCatcher catcher;
        auto* link = control<QLabel>("eMailAdr");
        QTest::mouseClick(link, Qt::LeftButton);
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

    // A screen reader hears each step without the focus moving: the verdict
    // first, what changed that the pupil did not do, the score, the task
    // last; after a message only once it is closed and the window is active
    // again. The message itself is named by its verdict.
    void announcesEachStep()
    {
        HeardAnnouncements heard(form1.get());
        const auto task = [this] { return QStringLiteral("Aufgabe ") + readAloud(aufgabe()); };

        QTest::keyClick(anleitung(), Qt::Key_A);
        QCOMPARE(heard.take(), QStringList{QStringLiteral("Neue Serie. ") + task()});

        QVERIFY(answerRight());
        QCOMPARE(heard.take(), QStringList{QStringLiteral("Richtig. 1 von 1 gelöst, Zensur 1, ") + task()});

        const auto wrong = answer(QString::number(solution() + 1));
        QVERIFY(wrong);
        QCOMPARE(wrong->heardName, QStringLiteral("Falsch"));
        QCOMPARE(wrong->title, Title); // what the eye sees stays
        QCOMPARE(heard.take(), QStringList{QStringLiteral("1 von 2 gelöst, Zensur 4, ") + task()});

        const auto refused = answer(QStringLiteral("sieben"));
        QVERIFY(refused);
        QCOMPARE(refused->heardName, Title); // its text is the verdict
        QCOMPARE(heard.take(), QStringList{task()}); // the task stands
        QVERIFY2(heard.whileMessageUp().isEmpty(), qPrintable(heard.whileMessageUp().join(" | ")));

        QTest::mouseClick(control<QPushButton>("Neu"), Qt::LeftButton);
        QCOMPARE(heard.take(), QStringList{QStringLiteral("Neue Serie. ") + task()});
        // Each box cleared starts a series; after the last "+" comes back.
        for (const char* box : {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal"}) {
            clickBox(box);
            QCOMPARE(heard.take(), QStringList{QStringLiteral("Neue Serie. ") + task()});
        }
        clickBox("CheckBoxDurch");
        QCOMPARE(heard.take(),
                 QStringList{QStringLiteral("Neue Serie, Plus-Aufgaben wieder gewählt. ") + task()});
        QCOMPARE(QApplication::focusWidget(), ergebnis());
    }

    // While the window is not active nothing is said; only the newest
    // announcement waits, and is said once the window is active again.
    void announcementWaitsForTheWindow()
    {
        HeardAnnouncements heard(form1.get());
        startSeries();
        heard.take();
        QWidget elsewhere; // another program's window
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere, mirelo::test::platformWait));
        QVERIFY(answerRight());
        QVERIFY(answerRight());
        QVERIFY(heard.quiet());

        form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1.get(), mirelo::test::platformWait));
        QCOMPARE(heard.take(), QStringList{QStringLiteral("Richtig. 2 von 2 gelöst, Zensur 1, Aufgabe ")
                                           + readAloud(aufgabe())});
        QTest::qWait(50);
        QVERIFY(heard.quiet()); // the older one is dropped
    }

    // The contrast measure pinned to known values (WCAG 2.x).
    void contrastRatioKnownValues_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
        QTest::newRow("grey on itself") << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
        QTest::newRow("Adwaita dark text") << QColor(0xee, 0xee, 0xec) << QColor(0x32, 0x32, 0x32) << 11.04;
    }
    void contrastRatioKnownValues()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
    }

    // The feedback address reads on every face (4.5 : 1), in classic blue
    // where that does, else in the palette's link colour made lighter or
    // darker, its hue kept as long as it can be.
    void linkColourReadsOnEveryFace_data()
    {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("link");
        QTest::addColumn<QColor>("expected"); // invalid: any colour that reads
        QTest::newRow("white face") << QColor(Qt::white) << QColor(0x30, 0x8c, 0xc6) << QColor(Qt::blue);
        QTest::newRow("Adwaita dark") << QColor(0x32, 0x32, 0x32) << QColor(0x30, 0x8c, 0xc6) << QColor();
        QTest::newRow("black link, dark face") << QColor(0x32, 0x32, 0x32) << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("mid-grey face") << QColor(0x77, 0x77, 0x77) << QColor(Qt::blue) << QColor();
        QTest::newRow("light face, blue fails") << QColor(0xa0, 0xa0, 0xa0) << QColor(Qt::blue) << QColor();
    }
    void linkColourReadsOnEveryFace()
    {
        QFETCH(QColor, face);
        QFETCH(QColor, link);
        QFETCH(QColor, expected);
        QPalette palette;
        palette.setColor(QPalette::Window, face);
        palette.setColor(QPalette::Link, link);
        const QColor chosen = linkColour(palette);
        QVERIFY2(contrastRatio(chosen, face) >= 4.5, qPrintable(chosen.name()));
        if (expected.isValid())
            QCOMPARE(chosen, expected);
        else
            QVERIFY2(chosen.blue() > chosen.red(), qPrintable(chosen.name())); // still a link's blue
    }

    // The outline of every control a pupil works with, and the progress
    // bar's fill against its track, stand out from the window's face by
    // 3 : 1 at least (WCAG 1.4.11), measured on the window as drawn, in a
    // light, a dark and a high-contrast palette.
    void controlsStandOut_data() { paletteRows(); }
    void controlsStandOut()
    {
        QFETCH(QPalette, palette);
        const auto restore = usePalette(palette);
        startSeries();
        QVERIFY(answerRight());
        QVERIFY(answerWrong()); // the bar half full
        ergebnis()->clearFocus(); // the outline without a focus frame
        QCoreApplication::processEvents();

        const QImage shot = form1->grab().toImage();
        const qreal scale = shot.devicePixelRatio();
        const QColor face = form1->palette().color(QPalette::Window);
        const auto inShot = [&](QWidget* w, QRect r) {
            const QRect inWindow(w->mapTo(form1.get(), r.topLeft()), r.size());
            return QRect((QPointF(inWindow.topLeft()) * scale).toPoint(), (QSizeF(inWindow.size()) * scale).toSize());
        };

        QStringList report;
        const auto check = [&](const QString& name, QRect r) {
            const double ratio = edgeContrast(shot, r, face, 1, 3);
            report << QStringLiteral("%1 %2").arg(name).arg(ratio, 0, 'f', 2);
            QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1: %2 : 1 on %3").arg(name).arg(ratio, 0, 'f', 2)
                                                   .arg(face.name())));
        };
        for (const char* name : {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch", "positiv"}) {
            auto* box = control<QCheckBox>(name);
            check(QString::fromLatin1(name), inShot(box, styleRect(box, QStyle::SE_CheckBoxIndicator)));
        }
        check(QStringLiteral("Ergebnis"), inShot(ergebnis(), ergebnis()->rect()));
        for (const char* name : {"Neu", "Hilfe", "Fertig"}) {
            auto* button = control<QPushButton>(name);
            check(QString::fromLatin1(name), inShot(button, button->rect()));
        }
        // Fill and track, a quarter and three quarters along the bar.
        const QRect bar = inShot(progress(), progress()->rect());
        const QColor fill = shot.pixelColor(bar.left() + bar.width() / 4, bar.center().y());
        const QColor track = shot.pixelColor(bar.left() + bar.width() * 3 / 4, bar.center().y());
        const double barRatio = contrastRatio(fill, track);
        report << QStringLiteral("ProgressBar1 %1").arg(barRatio, 0, 'f', 2);
        QVERIFY2(barRatio >= 3.0, qPrintable(QStringLiteral("ProgressBar1: %1 on %2 is %3 : 1")
                                                 .arg(fill.name(), track.name()).arg(barRatio, 0, 'f', 2)));
        qInfo("%s", qPrintable(report.join(QStringLiteral(", "))));
    }

    // Where a control draws its text, inside its frame or bevel.
    static QRect textArea(QWidget* w)
    {
        if (auto* box = qobject_cast<QCheckBox*>(w))
            return styleRect(box, QStyle::SE_CheckBoxContents);
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        }
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->contentsRect();
        return w->rect().adjusted(3, 3, -3, -3); // a field: inside its frame
    }

    // How well the text drawn in `image` stands out from its background:
    // the background is the colour most of the area has, the text's colour
    // the one drawn that differs most from it (the core of a stroke, not
    // its smoothed edge).
    static std::pair<QColor, QColor> drawnText(const QImage& image)
    {
        QMap<QRgb, int> count;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++count[image.pixel(x, y)];
        QRgb background = 0;
        for (auto it = count.begin(); it != count.end(); ++it)
            if (it.value() > count.value(background))
                background = it.key();
        QColor text = QColor::fromRgb(background);
        for (auto it = count.begin(); it != count.end(); ++it)
            if (contrastRatio(QColor::fromRgb(it.key()), QColor::fromRgb(background))
                > contrastRatio(text, QColor::fromRgb(background)))
                text = QColor::fromRgb(it.key());
        return {text, QColor::fromRgb(background)};
    }

    // Every text in both windows reads well (WCAG AA, 4.5 : 1) on its
    // background as it is drawn, in a light, a dark and a high-contrast
    // palette.
    void everyTextReadsWell_data() { paletteRows(); }
    void everyTextReadsWell()
    {
        QFETCH(QPalette, palette);
        // The native Windows style fills a button's face and a text field
        // from the system's theme, whatever the palette, and draws their
        // text in the palette's colour. Windows changes its theme and the
        // palette together (Qt follows a dark or high-contrast setting by
        // another style or the system's colours); a palette put on alone, as
        // in the dark and high-contrast rows, is no state a pupil meets there.
        const QStyle* style = QApplication::style();
        if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
            style = proxy->baseStyle();
        const bool themedFaces = style->name() == QLatin1String("windowsvista")
                                && QLatin1String(QTest::currentDataTag()) != QLatin1String("default");
        const auto restore = usePalette(palette);
        startSeries();
        QVERIFY(answerRight());
        ergebnis()->setText(QStringLiteral("-7")); // the answer field holds a text too
        ergebnis()->clearFocus(); // no cursor in it
        anleitung()->show(); // the instructions too, as before a series
        QCoreApplication::processEvents();

        QString lowest;
        double lowestRatio = 21;
        for (QWidget* window : {static_cast<QWidget*>(form1.get()), static_cast<QWidget*>(form2.get())}) {
            for (QWidget* w : window->findChildren<QWidget*>()) {
                if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w)
                    && !qobject_cast<QPlainTextEdit*>(w))
                    continue;
                if (themedFaces && (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w)))
                    continue;
                QWidget* surface = qobject_cast<QPlainTextEdit*>(w) ? static_cast<QPlainTextEdit*>(w)->viewport() : w;
                const QImage drawn = surface->grab(textArea(surface)).toImage();
                const auto [text, background] = drawnText(drawn);
                const double ratio = contrastRatio(text, background);
                if (ratio < lowestRatio) {
                    lowestRatio = ratio;
                    lowest = w->objectName();
                }
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3 is %4 : 1")
                                                      .arg(w->objectName(), text.name(), background.name())
                                                      .arg(ratio, 0, 'f', 2)));
            }
        }
        qInfo("lowest contrast: %s, %.2f : 1", qPrintable(lowest), lowestRatio);
    }

    // Last: it runs the event loop until the program would end.
    void endeQuitsWithHelpOpen()
    {
        QTest::mouseClick(control<QPushButton>("Hilfe"), Qt::LeftButton);
        QVERIFY(form2->isVisible());
        QTimer::singleShot(0, form1.get(),
                           [this] { QTest::mouseClick(control<QPushButton>("Fertig"), Qt::LeftButton); });
        QTimer::singleShot(mirelo::test::platformWait, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!form1->isVisible());
    }
};

QTEST_MAIN(FormsTest)
#include "FormsTest.moc"
