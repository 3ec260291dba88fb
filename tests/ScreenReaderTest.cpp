// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is handed of the windows: every control's name and
// text, the help as a dialog read out whole, and the announcements of each
// step, held while the window is not active.

#include "WindowFixture.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace mirelo::test;

namespace {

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

class ScreenReaderTest : public WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }
    void init() { openWindows(); }
    void cleanup() { closeWindows(); }

    // What a screen reader hears of each control: the visible text, through
    // the control's name or its text, its signs in words.
    void screenReaderHearsWhatIsVisible_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("heard");
        // The main window's controls, by the names and words the windows'
        // description gives them (the help's: screenReaderHearsTheHelp).
        namespace texte = mirelo::texte;
        for (const texte::Steuerelement* c : texte::gemeinsameSteuerelemente) {
            if (c == &texte::Form2 || c == &texte::Label1 || c == &texte::Button1)
                continue;
            QTest::newRow(c->name) << QString::fromUtf8(c->name)
                                   << QString::fromUtf8(*c->zugaenglicherName ? c->zugaenglicherName : c->gesprochen);
        }
    }

    void screenReaderHearsWhatIsVisible()
    {
        QFETCH(QString, name);
        QFETCH(QString, heard);
        startSeries();
        QVERIFY(answerRight());
        QWidget* w = control<QWidget>(qPrintable(name));
        // A label is heard with the text it shows, but for a closing colon.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            QString shown = label->text();
            if (shown.endsWith(u':'))
                shown.chop(1);
            QVERIFY2(heard.contains(shown), qPrintable(heard));
        }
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
};

QTEST_MAIN(ScreenReaderTest)
#include "ScreenReaderTest.moc"
