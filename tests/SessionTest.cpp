// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A long random session on the real windows: clicks anywhere and on every
// control, random text and keys, pasted junk, box toggles, restarts, help,
// right and wrong answers; every message box is answered. After each event
// the window must still tell a consistent story, and one that a model of
// the trainer tells: the evaluation is what the tasks shown and the answers
// given make, an answer given is graded ("Richtig war" where it is wrong)
// or refused with "Keine gültige Eingabe", and nothing else changes the
// score.
//
// Seeded: MIRELO_SESSION_SEED=<n> replays a run, MIRELO_SESSION_EVENTS=<n>
// sets its length. The seed is part of every failure message.

#include "ExactScore.h"
#include "WindowDriver.h"
#include "ScoreBar.h"
#include "Trainer.h"
#include "Umwandlungen.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Zufall.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>
#include <random>

namespace {

const QString Prompt = QString::fromUtf8(mirelo::aufforderung);

// An unset variable or text that is no whole number leaves ok false and gives the fallback. A
// plain 0 counts as a value, so zero events is a valid length.
quint64 settingFromEnvironment(const char* name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

class SessionTest : public QObject {
    Q_OBJECT

    // Three streams from the one seed: the pupil's actions, how a message is
    // closed (a message may be watched more than once), and the trainer's
    // seeds, so that the tasks follow from the seed too. Where the focus is
    // after a window closes is up to the window manager's timing, so a
    // replay follows a run only as far as that agrees.
    std::mt19937_64 rng;
    std::mt19937_64 closing;
    std::mt19937_64 taskSeeds;
    mirelo::MersenneZufall taskSource{[this] { return taskSeeds(); }};
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    bool ended = false; // ENDE was pressed in the open windows
    // The model: the right answers and the answers graded in the series
    // shown; the answer field's text as Enter was pressed in it, if it was;
    // the text of the last message answered; and the window as it was
    // before the event.
    qint64 modelRight = 0;
    qint64 modelGraded = 0;
    std::optional<QString> answerGiven;
    QString lastMessage;
    struct Before {
        bool started = false;
        QString task;
        QString evaluation;
        std::optional<int> solution;
    } before;
    quint64 seed = 0;
    QString lastEvent;

    template <typename W>
    W* control(const char* name) const
    {
        return mirelo::test::control<W>(form1.get(), name);
    }
    // Evenly spread over 0 to n - 1; n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int percent) { return below(100) < percent; }

    // Fresh windows, as the program opens them; the old ones go.
    [[nodiscard]] bool openWindows()
    {
        form2.reset();
        form1 = std::make_unique<TForm1>(taskSource);
        form2 = std::make_unique<TForm2>(form1.get());
        form1->setHelpWindow(form2.get());
        ended = false;
        modelRight = 0;
        modelGraded = 0;
        connect(control<QPushButton>("Fertig"), &QPushButton::clicked, this, [this] { ended = true; });
        form1->show();
        return QTest::qWaitForWindowActive(form1.get(), mirelo::test::platformWait);
    }

    QString where() const { return QStringLiteral("seed %1, after %2").arg(seed).arg(lastEvent); }

    QString randomText(int maxLength)
    {
        // Characters listed twice are drawn twice as often. Each one fits a single QChar, so
        // picking by index cannot cut a character in half.
        static const QString pool = QStringLiteral("0123456789--++  $xX,.aZäß\u00B7\u0663\uFF17\u2212\u00A0\u0001\u007F");
        QString text;
        // The length is drawn once, from 0 up to and including maxLength, so empty text occurs
        // too.
        for (int i = below(maxLength + 1); i > 0; --i)
            text += pool.at(below(int(pool.size())));
        return text;
    }

    std::optional<int> solution() const { return mirelo::test::solution(form1.get()); }

    // Types text as a keyboard would send it; any character, not only the
    // ones QTest knows a key for.
    static void type(QWidget* w, const QString& text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    void answer(const QString& text)
    {
        auto* ergebnis = control<QLineEdit>("Ergebnis");
        ergebnis->setText(text);
        enter(ergebnis, chance(50) ? Qt::Key_Return : Qt::Key_Enter);
    }
    // A key to `target`; Enter in the answer field gives its text as the answer.
    void enter(QWidget* target, Qt::Key key)
    {
        if (target == control<QLineEdit>("Ergebnis") && (key == Qt::Key_Return || key == Qt::Key_Enter))
            answerGiven = control<QLineEdit>("Ergebnis")->text();
        QTest::keyClick(target, key);
    }

    void click(QWidget* w)
    {
        // A hidden control gets no event. The point keeps one pixel away from the edge: a width of
        // 100 gives x from 1 to 98. The control must be at least 3 pixels wide and high.
        if (w->isVisible())
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(1 + below(w->width() - 2), 1 + below(w->height() - 2)));
    }

    // One random thing a child might do.
    void act()
    {
        auto* ergebnis = control<QLineEdit>("Ergebnis");
        switch (below(14)) {
        case 0:
        case 1:
        case 2: {
            const auto right = solution();
            lastEvent = QStringLiteral("a right answer");
            answer(right ? QString::number(*right) : QStringLiteral("0"));
            break;
        }
        case 3: {
            const auto right = solution();
            lastEvent = QStringLiteral("a wrong answer");
            answer(QString::number(right.value_or(0) + 1 + below(5)));
            break;
        }
        case 4: {
            const QString text = randomText(12);
            lastEvent = QStringLiteral("typing \"%1\" and Enter").arg(text);
            type(ergebnis, text);
            enter(ergebnis, Qt::Key_Return);
            break;
        }
        case 5: {
            static const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Home,
                                           Qt::Key_Escape,    Qt::Key_Up,     Qt::Key_F1,   Qt::Key_Minus};
            const Qt::Key key = keys[below(8)];
            lastEvent = QStringLiteral("key %1 in the answer field").arg(key);
            QTest::keyClick(ergebnis, key);
            break;
        }
        case 6: {
            const int length = chance(10) ? 100000 : 300;
            lastEvent = QStringLiteral("pasting %1 characters").arg(length);
            answer(randomText(length));
            break;
        }
        case 7: {
            const QPoint at(below(form1->width()), below(form1->height()));
            lastEvent = QStringLiteral("a click at %1,%2").arg(at.x()).arg(at.y());
            QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, {}, at);
            break;
        }
        case 8:
        case 9: {
            static const char* boxes[] = {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch", "positiv"};
            const char* name = boxes[below(5)];
            lastEvent = QStringLiteral("toggling %1").arg(QLatin1String(name));
            auto* box = control<QCheckBox>(name);
            if (box->isVisible())
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            else
                box->toggle(); // under the instructions: as if by Tab and Space
            break;
        }
        case 10: {
            static const char* controls[] = {"Neu", "Hilfe", "eMailAdr", "Aufgabe", "Auswertung", "Anleitung"};
            const char* name = controls[below(6)];
            lastEvent = QStringLiteral("clicking %1").arg(QLatin1String(name));
            click(control<QWidget>(name));
            break;
        }
        case 11: {
            lastEvent = QStringLiteral("help window's OK or close");
            if (chance(50))
                click(form2->findChild<QPushButton*>(QStringLiteral("Button1")));
            else
                form2->close();
            break;
        }
        case 12: {
            auto* anleitung = control<QPlainTextEdit>("Anleitung");
            const QString text = randomText(3);
            lastEvent = QStringLiteral("typing \"%1\" into the instructions").arg(text);
            if (anleitung->isVisible())
                type(anleitung, text);
            break;
        }
        default: {
            static const Qt::Key keys[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return, Qt::Key_A};
            const Qt::Key key = keys[below(5)];
            QWidget* target = QApplication::focusWidget();
            lastEvent = QStringLiteral("key %1 to %2").arg(key).arg(target ? target->objectName() : QStringLiteral("-"));
            if (target)
                enter(target, key);
            break;
        }
        }
    }

    // What must hold whatever happened.
    void check()
    {
        const bool plus = control<QCheckBox>("CheckBoxPlus")->isChecked();
        const bool minus = control<QCheckBox>("CheckBoxMinus")->isChecked();
        const bool mal = control<QCheckBox>("CheckBoxMal")->isChecked();
        const bool durch = control<QCheckBox>("CheckBoxDurch")->isChecked();
        const bool positiv = control<QCheckBox>("positiv")->isChecked();
        QVERIFY2(plus || minus || mal || durch, qPrintable(where()));

        const bool started = !control<QPlainTextEdit>("Anleitung")->isVisible();
        const QString aufgabe = control<QPlainTextEdit>("Aufgabe")->toPlainText();
        if (!started) {
            QVERIFY2(aufgabe.isEmpty(), qPrintable(where()));
            return;
        }
        const auto task = mirelo::test::parseTask(aufgabe.toStdString());
        QVERIFY2(task, qPrintable(where() + QStringLiteral(": task \"%1\"").arg(aufgabe)));
        const bool allowed = (task->sign == "+" && plus) || (task->sign == "-" && minus)
                          || (task->sign == "\u00B7" && mal) || (task->sign == ":" && durch);
        QVERIFY2(allowed, qPrintable(where() + QStringLiteral(": task \"%1\"").arg(aufgabe)));
        const int low = positiv ? 0 : -10;
        const int quotient = task->sign == ":" ? task->result() : 0;
        const int first = task->sign == ":" ? quotient : task->left;
        QVERIFY2(first >= low && first <= 10 && task->right >= low && task->right <= 10,
                 qPrintable(where() + QStringLiteral(": task \"%1\"").arg(aufgabe)));
        if (task->sign == ":")
            QVERIFY2(task->right != 0 && task->left == quotient * task->right, qPrintable(where()));
        if (task->sign == "-" && positiv)
            QVERIFY2(task->result() >= 0, qPrintable(where()));

        const QString auswertung = control<QPlainTextEdit>("Auswertung")->toPlainText();
        checkAgainstModel(aufgabe, auswertung);
        if (QTest::currentTestFailed())
            return;
        auto* progress = control<ScoreBar>("ProgressBar1");
        if (auswertung == Prompt) {
            QVERIFY2(progress->value() == 0, qPrintable(where()));
            return;
        }
        static const QRegularExpression evaluation(QStringLiteral(
            "^(\\d+) von (\\d+) Aufgabe(n?) richtig entspricht (\\d+)[,.](\\d)% und damit Zensur: ([1-6])$"));
        const auto m = evaluation.match(auswertung);
        QVERIFY2(m.hasMatch(), qPrintable(where() + QStringLiteral(": evaluation \"%1\"").arg(auswertung)));
        const qint64 right = m.captured(1).toLongLong();
        const qint64 tasks = m.captured(2).toLongLong();
        QVERIFY2(tasks >= 1 && right <= tasks, qPrintable(where()));
        QVERIFY2((tasks > 1) == !m.captured(3).isEmpty(), qPrintable(where()));
        const qint64 tenths = mirelo::test::exactTenths(right, tasks);
        QVERIFY2(m.captured(4).toLongLong() == tenths / 10 && m.captured(5).toLongLong() == tenths % 10,
                 qPrintable(where() + QStringLiteral(": evaluation \"%1\"").arg(auswertung)));
        QVERIFY2(m.captured(6).toInt() == mirelo::test::exactGrade(right, tasks), qPrintable(where()));
        QVERIFY2(progress->maximum() == tasks && progress->value() == right,
                 qPrintable(where() + QStringLiteral(": progress %1 of %2").arg(progress->value()).arg(progress->maximum())));
    }

    // What the answer given, if any, must have done to the score.
    void checkAgainstModel(const QString& aufgabe, const QString& auswertung)
    {
        const bool given = answerGiven && before.started;
        const bool restarted = auswertung == Prompt && (before.evaluation != Prompt || before.task != aufgabe);
        const auto fail = [&](const QString& what) {
            return where()
                 + QStringLiteral(": %1 (the evaluation was \"%2\", is \"%3\")").arg(what, before.evaluation, auswertung);
        };
        if (restarted) {
            // QVERIFY2 makes its message whether the check holds or not.
            const QString answer = answerGiven.value_or(QString());
            QVERIFY2(!given, qPrintable(fail(QStringLiteral("the answer \"%1\" started a new series").arg(answer))));
            modelRight = 0;
            modelGraded = 0;
        } else if (given) {
            QVERIFY2(before.solution, qPrintable(fail(QStringLiteral("an answer taken with no task shown"))));
            const auto value = mirelo::StrToInt(answerGiven->toStdString());
            if (!value) {
                QVERIFY2(auswertung == before.evaluation,
                         qPrintable(fail(QStringLiteral("\"%1\" was graded").arg(*answerGiven))));
                QVERIFY2(lastMessage == QStringLiteral("Keine gültige Eingabe"),
                         qPrintable(fail(QStringLiteral("\"%1\" refused with \"%2\"").arg(*answerGiven, lastMessage))));
            } else {
                ++modelGraded;
                if (*value == *before.solution)
                    ++modelRight;
                else
                    QVERIFY2(lastMessage == QStringLiteral("Richtig war: %1").arg(*before.solution),
                             qPrintable(fail(QStringLiteral("the wrong answer %1 brought \"%2\"").arg(*value).arg(lastMessage))));
            }
        } else {
            QVERIFY2(auswertung == before.evaluation,
                     qPrintable(fail(QStringLiteral("the score changed with no answer"))));
        }
        if (modelGraded > 0) {
            const qint64 tenths = mirelo::test::exactTenths(modelRight, modelGraded);
            // The percentage in the locale's numbers, as the window writes it.
            const QString expected = QStringLiteral("%1 von %2 Aufgabe%3 richtig entspricht %4%5%6% und damit Zensur: %7")
                                         .arg(modelRight)
                                         .arg(modelGraded)
                                         .arg(modelGraded > 1 ? QStringLiteral("n") : QString())
                                         .arg(tenths / 10)
                                         .arg(QLocale().decimalPoint())
                                         .arg(tenths % 10)
                                         .arg(mirelo::test::exactGrade(modelRight, modelGraded));
            QVERIFY2(auswertung == expected, qPrintable(fail(QStringLiteral("it should be \"%1\"").arg(expected))));
        }
    }

private slots:
    void randomSession()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        seed = settingFromEnvironment("MIRELO_SESSION_SEED", std::random_device{}());
        const quint64 events = settingFromEnvironment("MIRELO_SESSION_EVENTS", 20000);
        rng.seed(seed);
        closing.seed(seed + 1);
        taskSeeds.seed(seed + 2);
        qInfo("random session: seed %llu, %llu events", seed, events);

        mirelo::test::MailCatcher links;
        QVERIFY(openWindows());

        // Answers every message box, by mouse or by key.
        int messages = 0;
        const mirelo::test::MessageWatcher answerer(this, 0, [&](QMessageBox* box) {
            ++messages;
            lastMessage = box->text();
            switch (std::uniform_int_distribution<int>(0, 2)(closing)) {
            case 0:
                QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
                break;
            case 1:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            default:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            }
        });

        int starts = 1;
        for (quint64 i = 0; i < events; ++i) {
            before = {!control<QPlainTextEdit>("Anleitung")->isVisible(), control<QPlainTextEdit>("Aufgabe")->toPlainText(),
                      control<QPlainTextEdit>("Auswertung")->toPlainText(), solution()};
            answerGiven.reset();
            lastMessage.clear();
            act();
            QVERIFY2(!QApplication::activeModalWidget(), qPrintable(where() + QStringLiteral(": a message is still up")));
            if (!form1->isVisible()) {
                // ENDE ends the program, and only ENDE; the pupil starts it again.
                QVERIFY2(ended, qPrintable(where() + QStringLiteral(": the window closed")));
                QVERIFY2(openWindows(), qPrintable(where()));
                ++starts;
            }
            check();
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("%llu events, %d starts, %d messages answered, %d feedback links opened", events, starts, messages,
              int(links.urls.size()));
        form2.reset();
        form1.reset();
    }
};

// Supplies main() with a QApplication. The moc include below is needed because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(SessionTest)
#include "SessionTest.moc"
