// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The moments a pupil waits for, on the real windows, each from the input
// event until what it changed has been repainted (Qt's own scheduled
// repaint, run at once):
//   - the answer cycle: Enter on a right answer to the next task, over many
//     answers;
//   - the first key on the instructions to the first task, in fresh windows
//     (it loads the large faces; the very first one, with cold font caches,
//     is given on its own);
//   - the first press on "Hilfe" to the help window shown, in fresh windows.
// Beside each, the floor's cheapest equivalent in a window of the same size:
// a label text change, a covering label hidden, a plain window shown. Then
// the resident memory after 100 answers and after a long series.
//
//   QT_QPA_PLATFORM=offscreen build/bench/answer_cycle [TIMED_ANSWERS] [SERIES_LENGTH] [FRESH_WINDOWS]

#include "ResidentMemory.h"
#include "TaskText.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Zufall.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {


struct Figures {
    double median;
    double p99;
};

Figures figures(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    const auto at = [&](double q) { return ns[std::min(ns.size() - 1, std::size_t(q * double(ns.size())))] / 1e6; };
    return {at(0.5), at(0.99)};
}

// Counts the paints of one widget, to show that the timed span holds them.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

void press(QWidget* w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
}

void typeKey(QWidget* w)
{
    QKeyEvent down(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(w, &down);
}

template <typename Action>
qint64 timed(Action action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    QApplication::sendPostedEvents(); // the repaint Qt scheduled, painted and flushed
    return timer.nsecsElapsed();
}

// First key on the instructions of a fresh main window, to the first task.
qint64 firstKey()
{
    mirelo::MersenneZufall random;
    TForm1 form(random);
    form.show();
    QApplication::processEvents();
    auto* anleitung = form.findChild<QPlainTextEdit*>(QStringLiteral("Anleitung"));
    anleitung->setFocus();
    return timed([&] { typeKey(anleitung); });
}

qint64 floorFirstKey()
{
    QWidget window;
    window.resize(483, 217);
    QLabel task(&window);
    task.setGeometry(8, 8, 369, 73);
    QLabel cover(QStringLiteral("Drücke eine Taste um zu beginnen!"), &window);
    cover.setGeometry(8, 8, 465, 201);
    window.show();
    QApplication::processEvents();
    return timed([&] {
        cover.hide();
        task.setText(QStringLiteral("7 + 3 ="));
    });
}

// First press on "Hilfe" of fresh windows, to the help window shown.
qint64 firstHelp()
{
    mirelo::MersenneZufall random;
    TForm1 form(random);
    TForm2 help(&form);
    form.setHelpWindow(&help);
    form.show();
    QApplication::processEvents();
    auto* hilfe = form.findChild<QPushButton*>(QStringLiteral("Hilfe"));
    return timed([&] { press(hilfe); });
}

qint64 floorFirstHelp()
{
    QWidget owner;
    owner.resize(483, 217);
    owner.show();
    QApplication::processEvents();
    QWidget window(&owner, Qt::Tool);
    window.resize(382, 275);
    QLabel label(QStringLiteral("ESELSBRÜCKE - mehr muss man nicht wissen:"), &window);
    return timed([&] { window.show(); });
}

void report(const char* what, int samples, const std::vector<qint64>& mirelo, const std::vector<qint64>& floor)
{
    const Figures m = figures(mirelo), f = figures(floor);
    std::printf("%s over %d (ms):  Mirelo median %.3f  p99 %.3f   floor median %.3f  p99 %.3f"
                "   ratio of medians %.2f\n",
                what, samples, m.median, m.p99, f.median, f.p99, m.median / f.median);
}

class Cycle {
public:
    PaintCounter aufgabePaints;

    Cycle()
    {
        m_form.show();
        QApplication::processEvents();
        m_ergebnis = m_form.findChild<QLineEdit*>(QStringLiteral("Ergebnis"));
        m_aufgabe = m_form.findChild<QPlainTextEdit*>(QStringLiteral("Aufgabe"));
        m_aufgabe->viewport()->installEventFilter(&aufgabePaints);
        press(m_form.findChild<QPlainTextEdit*>(QStringLiteral("Anleitung"))->viewport());
        QApplication::processEvents();
    }

    // Types the right answer, then times Enter up to the repainted window.
    qint64 answer()
    {
        const auto task = mirelo::test::parseTask(m_aufgabe->toPlainText().toStdString());
        m_ergebnis->setText(QString::number(task ? task->result() : 0));
        return timed([this] {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(m_ergebnis, &enter);
        });
    }

private:
    mirelo::MersenneZufall m_random;
    TForm1 m_form{m_random};
    QLineEdit* m_ergebnis = nullptr;
    QPlainTextEdit* m_aufgabe = nullptr;
};

} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform cannot raise windows and says so at every "Hilfe".
    static const QtMessageHandler passOn = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.contains(QLatin1String("does not support raise()")))
            passOn(type, context, message);
    });
    QApplication app(argc, argv);
    const int answers = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int series = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int fresh = argc > 3 ? std::atoi(argv[3]) : 200;

    // First the moments of fresh windows, while the font caches are cold.
    std::vector<qint64> keyMirelo, keyFloor, helpMirelo, helpFloor;
    for (int i = 0; i < fresh; ++i) {
        keyMirelo.push_back(firstKey());
        keyFloor.push_back(floorFirstKey());
        helpMirelo.push_back(firstHelp());
        helpFloor.push_back(floorFirstHelp());
    }
    std::printf("first key of the process: Mirelo %.3f ms, floor %.3f ms\n", keyMirelo.front() / 1e6,
                keyFloor.front() / 1e6);
    report("first key to first task, fresh windows", fresh, keyMirelo, keyFloor);
    report("first Hilfe to help shown, fresh windows", fresh, helpMirelo, helpFloor);

    QWidget floorWindow;
    floorWindow.resize(483, 217);
    QLabel floorLabel(&floorWindow);
    floorLabel.setGeometry(8, 8, 369, 73);
    floorWindow.show();
    QApplication::processEvents();

    Cycle cycle;
    for (int i = 0; i < 200; ++i) // warm-up
        cycle.answer();

    // Interleaved, so that both see the same machine.
    std::vector<qint64> mirelo, floor;
    const int paintsBefore = cycle.aufgabePaints.paints;
    for (int i = 0; i < answers; ++i) {
        mirelo.push_back(cycle.answer());
        floor.push_back(timed([&] { floorLabel.setText(QString::number(i)); }));
    }
    report("answer cycle", answers, mirelo, floor);
    std::printf("task field painted %d times in %d answers\n", cycle.aufgabePaints.paints - paintsBefore, answers);

    Cycle longSeries;
    for (int i = 0; i < 100; ++i)
        longSeries.answer();
    const long after100 = residentKiB();
    for (int i = 100; i < series; ++i)
        longSeries.answer();
    const long afterSeries = residentKiB();
    std::printf("resident memory: %ld KiB after 100 answers, %ld KiB after %d answers (%+ld KiB)\n", after100,
                afterSeries, series, afterSeries - after100);
    return 0;
}
