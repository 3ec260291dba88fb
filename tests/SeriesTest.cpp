// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window and the help driven as a pupil drives them, with the
// mouse and the keyboard: the instructions and how a series starts, right,
// wrong, held and refused answers, the choice of operations and the
// teacher's, the help, Enter and Space on buttons, the boxes' clickable
// area, the feedback link, and ENDE.

#include "WindowFixture.h"

using namespace mirelo::test;

// Plays exercises on the real windows and reads the result back from what they show: the task, the
// evaluation line, the progress bar, the focus and any message. Qt Test calls init() and cleanup()
// around every slot and every data row, so each row begins with the instructions up and no series
// running, and most tests first call startSeries(). A slot ending in _data fills the table that
// the slot of the same name fetches from. Slots run in the order they are declared, which the
// closing test relies on.
class SeriesTest : public WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }
    void init() { openWindows(); }
    void cleanup() { closeWindows(); }

    void startsWithInstructionsOnly()
    {
        QCOMPARE(form1->windowTitle(), Title);
        QCOMPARE(form1->size(), QSize(483, 217));
        // The focus must already be in the instructions, since a pupil may start by pressing a key
        // without clicking first.
        QCOMPARE(QApplication::focusWidget(), anleitung());
        QVERIFY(anleitung()->isVisible());
        QVERIFY(anleitung()->toPlainText().startsWith(QStringLiteral("Löse die Aufgaben im Kopf.")));
        // The instructions lie above every control they cover.
        for (const char* name : {"Aufgabe", "Ergebnis", "ProgressBar1", "Auswertung", "CheckBoxPlus", "positiv",
                                 "Hilfe", "Neu", "Fertig"}) {
            QWidget* w = control<QWidget>(name);
            // childAt() returns the innermost widget at the point, and for a text edit that is its
            // viewport, not the edit itself. A descendant of the instructions therefore counts as
            // the instructions lying on top.
            QWidget* top = form1->childAt(w->geometry().center());
            QVERIFY2(top == anleitung() || anleitung()->isAncestorOf(top), name);
        }
        QVERIFY(aufgabe().isEmpty());
        QVERIFY(!form2->isVisible());
    }

    void tabOrder()
    {
        // The focus chain also runs through inner widgets such as scroll
        // bars; only the named controls that Tab stops at count.
        QStringList chain;
        // The focus chain is a ring, so the walk may begin anywhere and ends on coming back to its
        // start. Beginning at "Aufgabe" makes that the first name collected, and the described
        // order has to begin there as well. The do loop looks at the start widget before comparing
        // against it.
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
        // Down, Shift and F5 would put no text into a field, so the instructions stay up and no
        // task appears. Someone scrolling or reaching for a shortcut does not start a series by
        // accident.
        QTest::newRow("arrow") << int(Qt::Key_Down) << false;
        QTest::newRow("shift") << int(Qt::Key_Shift) << false;
        QTest::newRow("function key") << int(Qt::Key_F5) << false;
    }

    void startsOnKeysThatEdit()
    {
        QFETCH(int, key);
        QFETCH(bool, starts);
        QTest::keyClick(anleitung(), Qt::Key(key));
        // Both signs must agree: either the instructions are gone and a task stands, or they are
        // still up and the task field is empty. A half-started window fails one of the two.
        QCOMPARE(anleitung()->isVisible(), !starts);
        QCOMPARE(aufgabe().isEmpty(), !starts);
    }

    void tabLeavesInstructionsWithoutStarting()
    {
        QTest::keyClick(anleitung(), Qt::Key_Tab);
        QVERIFY(anleitung()->isVisible());
        // A text edit may take Tab as a character to insert, so besides the focus having moved,
        // the text must hold no tab.
        QCOMPARE(anleitung()->toPlainText().count('\t'), 0);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>("positiv"));
    }

    void rightAnswerCounts()
    {
        startSeries();
        QVERIFY(answerRight());
        // The noun follows the number of tasks answered, not the number right: "1 von 1 Aufgabe"
        // and "0 von 1 Aufgabe", but "1 von 2 Aufgaben". The bar shows the same two counts,
        // answered as its maximum and right as its value.
        QCOMPARE(auswertung(), QStringLiteral("1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1"));
        QCOMPARE(progress()->maximum(), 1);
        QCOMPARE(progress()->value(), 1);
        QVERIFY(ergebnis()->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), ergebnis());
    }

    void wrongAnswerShowsRightResult()
    {
        startSeries();
        // The result is read before answering, because the expected message and its spoken form
        // are built from it once the box has closed. One less than the result is wrong for every
        // task, negative results included.
        const int result = solution();
        const auto message = answer(QString::number(result - 1), Qt::Key_Enter); // keypad Enter
        QVERIFY(message);
        QCOMPARE(message->title, Title);
        QCOMPARE(message->text, QStringLiteral("Richtig war: %1").arg(result));
        // Heard without the colon, a negative result as "minus 6".
        QCOMPARE(message->heardText, QStringLiteral("Richtig war %1%2").arg(result < 0 ? "minus " : "").arg(std::abs(result)));
        QCOMPARE(message->icon, QMessageBox::NoIcon);
        QCOMPARE(message->buttonCount, 1);
        // The wrong answer is still in the field while the message is up, so the pupil can compare
        // it with the right result. A refused answer differs: its field is emptied before the
        // message shows.
        QCOMPARE(message->answerWhileShown, QString::number(result - 1));
        QCOMPARE(auswertung(), QStringLiteral("0 von 1 Aufgabe richtig entspricht 0,0% und damit Zensur: 6"));
        QCOMPARE(progress()->maximum(), 1);
        QCOMPARE(progress()->value(), 0);
        // This asks the window for its own focus widget, which it keeps even while another window
        // is active. QApplication::focusWidget() would depend on the window manager having handed
        // the keyboard back after the message closed.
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
        // The watcher must exist before the key is sent. A message box runs its own event loop, so
        // sendEvent() does not return until the box is closed, and the callback is what closes it.
        const mirelo::test::MessageWatcher watcher(this, 5, [&](QMessageBox* box) {
            messageShown = true;
            QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
        });
        if (typed)
            ergebnis()->setText(QString::number(solution()));
        // The event is built by hand because QTest::keyClick() offers no way to set the
        // auto-repeat flag, which is the last argument here.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(ergebnis(), &press);
        // Grading shows in one of two ways: a right answer brings a new task without a message, a
        // refused one a message with the task unchanged. A repeat on an empty field must cause
        // neither, so either sign alone counts as graded.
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
        // A conversion that trims white space would take this as 7, and the tab row below as 5.
        // Both must be refused as they stand.
        QTest::newRow("trailing blank") << QStringLiteral("7 ");
        // 1 << 20 is 1,048,576 characters. All of them are digits, yet the value fits no integer
        // type, so it has to be refused as invalid input and not counted as a wrong answer.
        QTest::newRow("megabyte of digits") << QString(1 << 20, QLatin1Char('7'));
        QTest::newRow("megabyte of letters") << QString(1 << 20, QLatin1Char('x'));
        QTest::newRow("control characters") << QStringLiteral("\x01\x1b\x7f");
        QTest::newRow("tab before digit") << QStringLiteral("\t5");
        // Unicode classes this character and the fullwidth one below as decimal digits, with the
        // values 3 and 7. A check by character class instead of for 0 to 9 would let them through.
        QTest::newRow("arabic-indic digit") << QStringLiteral("\u0663");
        QTest::newRow("fullwidth digit") << QStringLiteral("\uFF17");
        QTest::newRow("superscript two") << QStringLiteral("\u00B2");
        // The explicit length of 2 keeps the NUL in the string. Code that stopped at the NUL would
        // see a plain 5 and grade it.
        QTest::newRow("nul after digit") << QString::fromUtf16(u"5\0", 2);
        QTest::newRow("nul alone") << QString(1, QChar(0));
        // The escape takes exactly four hex digits, so this is the character U+2212 followed by a
        // 5. It is not the ASCII hyphen that QString::number() writes for a negative result.
        QTest::newRow("minus sign") << QStringLiteral("\u22125");
    }

    void refusedAnswersChangeNothing()
    {
        QFETCH(QString, text);
        startSeries();
        // One right answer first gives the series a score, so that a refusal which reset or
        // counted something would show in the comparisons below.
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
        // The refused answer left no trace in the count: the second right answer makes it 2 of 2,
        // where a counted refusal would give 2 of 3.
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
        // init() has already opened the windows, so the evaluation has to follow a default locale
        // set after that. Two right out of three is 66.66 percent, rounded to one decimal place
        // and written with the locale's own separator.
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
        // With one right and one wrong answer the line and the bar have both left their starting
        // state, so the reset below is visible. The single right answer at the end must then read
        // 1 of 1, not 2 of 3.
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
        // clickBox() toggles, so this clears the other three boxes only because all four are set
        // when the series starts. The row's own box is left as the last one standing.
        for (const char* name : {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch"}) {
            if (last != QLatin1String(name))
                clickBox(name);
        }
        QVERIFY(answerRight());
        clickBox(qPrintable(last));
        // Clearing the last box brings "+" back. In the CheckBoxPlus row that is the very box just
        // clicked, which ends up set again; in the other rows "+" was cleared earlier and returns.
        QVERIFY(control<QCheckBox>("CheckBoxPlus")->isChecked());
        for (const char* name : {"CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch"})
            QVERIFY2(!control<QCheckBox>(name)->isChecked(), name);
        QCOMPARE(auswertung(), Prompt);
        QCOMPARE(progress()->value(), 0);
        // Tasks are drawn at random, so a single "+" could be chance. Twenty in a row would hardly
        // come out if another operation were still being drawn.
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
        // topLevelWidgets() lists hidden windows too, hence the test for visibility. The second
        // click on "Hilfe" must not have added another help window.
        for (QWidget* w : QApplication::topLevelWidgets())
            shown += w->isVisible() && qobject_cast<TForm2*>(w) ? 1 : 0;
        QCOMPARE(shown, 1);
        QCOMPARE(form1->focusWidget(), ergebnis());

        QTest::mouseClick(form2->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        QVERIFY(!form2->isVisible());
        QTest::mouseClick(hilfe, Qt::LeftButton);
        QVERIFY(form2->isVisible());
        // The help is closed once by its button and once by its frame, with a reopening in
        // between. Closing therefore has to hide the window and not destroy it, as form2 is used
        // again afterwards.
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
        // Exactly one click: a key handled both by the button and by the window around it would
        // give two, and for "Neu" or "Hilfe" the outcome below would look the same.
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
        // A window just shown need not have the keyboard yet, and until it does
        // QApplication::focusWidget() can name a widget elsewhere or none.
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
        // A default QPoint is null and stands for "not found yet". A point that is found has half
        // the box's height as its y, so even column 0 is not mistaken for it. The scan runs from
        // the right and stops at the first hit.
        QPoint blank;
        for (int x = box->width() - 1; x >= 0 && blank.isNull(); --x) {
            const QPoint local(x, box->height() / 2);
            if (form1->childAt(box->mapTo(form1.get(), local)) == box)
                blank = local;
        }
        QVERIFY2(!blank.isNull(), "the box shows nowhere");
        // Guards the test itself: were the point inside the style's click area, the box would
        // toggle there anyway and the check would prove nothing about the blank space.
        QVERIFY2(!styleClickArea.contains(blank), "no blank space found right of the caption");

        const bool before = box->isChecked();
        // Press and release are sent apart so that the pressed look can be checked in between.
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

        // A text edit receives its mouse events through its viewport, so they are sent there.
        // Positions are relative to the widget: x = -60 is left of its edge, and further down y =
        // -40 is above the link.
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
        // The counter-check: a complete click does reach the catcher, so the zeros above mean that
        // no link was opened and not that nothing was listening.
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(catcher.urls.size(), 1);
    }

    // The whole main window with the keyboard alone, from the first key to ENDE.
    void keyboardOnlyFromFirstKeyToEnde()
    {
        QWindow* window = form1->windowHandle();
        // Keys go to a window, not to a named control, so Qt passes them to whatever has the
        // focus, as with a real keyboard. The window with the focus is preferred, which lets the
        // same helper serve the help; the main window is the fallback.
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
        // The Return that submits the wrong answer comes back only after the message has closed,
        // so the timer must be running before it is sent. The timer stops itself first, so a later
        // tick cannot send a second Return, and the title is copied while the box is still there.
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
        // If no message had appeared, the title would still be empty and fail here.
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
        // Clearing the box moved the focus back to the answer field, so the Tabs that follow are
        // counted from "Ergebnis" again and not from "+".
        QCOMPARE(focused(), QStringLiteral("Ergebnis"));

        // On to "Hilfe"; Enter opens the help, Enter on its OK closes it.
        for (int i = 0; i < 7; ++i)
            key(Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("Hilfe"));
        key(Qt::Key_Return);
        // The next Return goes to the window that has the focus. Sent too early it would land in
        // the main window and leave the help open.
        QVERIFY(mirelo::test::waitForKeyboard(form2.get()));
        key(Qt::Key_Return);
        QVERIFY(!form2->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(form1.get(), mirelo::test::platformWait));
        QCOMPARE(focused(), QStringLiteral("Ergebnis"));

        // One more answer, then backwards round to "Neu": Enter starts afresh.
        type(QString::number(solution()));
        key(Qt::Key_Enter);
        // The count is 1 of 1 because clearing "+" began a new series. The two earlier answers are
        // gone, and opening the help has added nothing.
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

    // The window takes its tasks from the random source it is given: one
    // seed, one series, however often it is played.
    void oneSeedGivesTheSameTasks()
    {
        const auto series = [](std::uint64_t seed) {
            // Each call builds its own source and window, so the second run with a seed starts
            // from the same point as the first. The source is declared before the form and
            // therefore outlives it.
            mirelo::MersenneZufall source([seed] { return seed; });
            TForm1 form(source);
            form.show();
            QTest::keyClick(mirelo::test::control<QPlainTextEdit>(&form, "Anleitung"), Qt::Key_A);
            auto* answer = mirelo::test::control<QLineEdit>(&form, "Ergebnis");
            QStringList tasks;
            for (int i = 0; i < 20; ++i) {
                // The task is noted before it is answered, since the right answer replaces it with
                // the next one.
                tasks << mirelo::test::control<QPlainTextEdit>(&form, "Aufgabe")->toPlainText();
                answer->setText(QString::number(mirelo::test::solution(&form).value_or(0)));
                QTest::keyClick(answer, Qt::Key_Return);
            }
            return tasks;
        };
        const QStringList first = series(7);
        QCOMPARE(series(7), first);
        // Without this, a window that ignored its source and showed a fixed list of tasks would
        // pass as well.
        QVERIFY(series(8) != first);
    }

    // A teacher's choice sets the boxes before the pupil starts, and the
    // first series has only its operations.
    void teacherChoiceSetsTheBoxes()
    {
        form1->vorwaehlen({{mirelo::Rechenart::Mal, mirelo::Rechenart::Durch}, true});
        QVERIFY(anleitung()->isVisible()); // no series started yet
        // One digit per box: "+" and "-" cleared, the two chosen operations set, and the last 1
        // from the true that goes with them. The same string after the start shows that starting
        // does not put the boxes back.
        QCOMPARE(boxes(), QStringLiteral("00111"));
        startSeries();
        QCOMPARE(boxes(), QStringLiteral("00111"));
        for (int i = 0; i < 20; ++i) {
            // The pattern is anchored at both ends and takes tasks such as "6 · 7 =" or "42 : 6
            // =". A plus or minus sign anywhere, even before a number, fails it.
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
        // The path of a mailto URL is the address, so the mail goes to exactly what the label
        // shows.
        QCOMPARE(catcher.urls.first().path(), link->text());
        QVERIFY(!catcher.urls.first().toString().contains(' '));
        // right() is the last column the announcement covers, so a greater left edge means the two
        // labels share no column and neither takes the other's clicks.
        QVERIFY(link->geometry().left() > control<QLabel>("eMailAnsage")->geometry().right());
    }

    // Last: it runs the event loop until the program would end.
    void endeQuitsWithHelpOpen()
    {
        QTest::mouseClick(control<QPushButton>("Hilfe"), Qt::LeftButton);
        QVERIFY(form2->isVisible());
        // The click is queued so that it happens inside exec(). Quitting before the loop runs
        // would have no effect, and exec() would then go on waiting.
        QTimer::singleShot(0, form1.get(),
                           [this] { QTest::mouseClick(control<QPushButton>("Fertig"), Qt::LeftButton); });
        // The way out if ENDE fails to end the program: the loop is left with code 1, which the
        // comparison with 0 reports as a failure instead of hanging.
        QTimer::singleShot(mirelo::test::platformWait, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!form1->isVisible());
    }
};

// Supplies main() with a QApplication, which must exist before any window is made. The class with
// Q_OBJECT is defined in a source file, so its moc output is included below, after the class.
QTEST_MAIN(SeriesTest)
#include "SeriesTest.moc"
