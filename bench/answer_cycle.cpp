// The answer cycle on the real main window: from the Enter key event of a
// right answer until the next task is shown and the window has repainted
// what changed (Qt's own scheduled repaint, run at once), over many answers.
// Beside it, the floor's cheapest equivalent: one label text change and its
// repaint in a window of the same size. Then the
// resident memory after 100 answers and after a long series.
//
//   QT_QPA_PLATFORM=offscreen build/bench/answer_cycle [TIMED_ANSWERS] [SERIES_LENGTH]

#include "ResidentMemory.h"
#include "TaskText.h"
#include "Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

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
        QWidget* anleitung = m_form.findChild<QPlainTextEdit*>(QStringLiteral("Anleitung"))->viewport();
        QMouseEvent click(QEvent::MouseButtonRelease, QPointF(10, 10), anleitung->mapToGlobal(QPointF(10, 10)),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(anleitung, &click);
        QApplication::processEvents();
    }

    // Types the right answer, then times Enter up to the repainted window.
    qint64 answer()
    {
        const auto task = mirelo::test::parseTask(m_aufgabe->toPlainText().toStdString());
        m_ergebnis->setText(QString::number(task ? task->result() : 0));
        QElapsedTimer timer;
        timer.start();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(m_ergebnis, &enter);
        QApplication::sendPostedEvents(); // the repaint Qt scheduled, painted and flushed
        return timer.nsecsElapsed();
    }

private:
    TForm1 m_form;
    QLineEdit* m_ergebnis = nullptr;
    QPlainTextEdit* m_aufgabe = nullptr;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int timed = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int series = argc > 2 ? std::atoi(argv[2]) : 100000;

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
    for (int i = 0; i < timed; ++i) {
        mirelo.push_back(cycle.answer());
        QElapsedTimer timer;
        timer.start();
        floorLabel.setText(QString::number(i));
        QApplication::sendPostedEvents();
        floor.push_back(timer.nsecsElapsed());
    }
    const Figures m = figures(mirelo), f = figures(floor);
    std::printf("answer cycle over %d answers (ms):  Mirelo median %.3f  p99 %.3f   floor median %.3f  p99 %.3f"
                "   ratio of medians %.2f\n",
                timed, m.median, m.p99, f.median, f.p99, m.median / f.median);
    std::printf("task field painted %d times in %d answers\n", cycle.aufgabePaints.paints - paintsBefore, timed);

    Cycle fresh;
    for (int i = 0; i < 100; ++i)
        fresh.answer();
    const long after100 = residentKiB();
    for (int i = 100; i < series; ++i)
        fresh.answer();
    const long afterSeries = residentKiB();
    std::printf("resident memory: %ld KiB after 100 answers, %ld KiB after %d answers (%+ld KiB)\n", after100,
                afterSeries, series, afterSeries - after100);
    return 0;
}
