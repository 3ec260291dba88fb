// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of the trainer without any window: starting a series, and grading one
// answer (parse, compare, texts, next task; the benchmark reads each task text
// as a pupil would, and that counts too). A long series shows whether memory
// stays flat: nothing of past tasks may be kept. Reading a pasted answer must
// stay linear in its length.
//
//   build/bench/trainer_bench

#include "ResidentMemory.h"
#include "TaskText.h"
#include "Trainer.h"
#include "Umwandlungen.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace mirelo;

// A window that keeps only the latest report, as the real one does.
class QuietWindow final : public TrainerFenster {
public:
    Rueckmeldung shown;
    void zeigen(const Rueckmeldung& report) override { shown = report; }
};

struct Bench {
    QuietWindow window;
    MersenneZufall random{[] { return std::uint64_t{2024}; }};
    Trainer trainer{window, random};
    Bench() { trainer.Starten(alleVier, false); }
    // Three of four answers right, as a fair pupil would do; the result is
    // read from the task text, as the pupil reads it.
    void answer(std::size_t i)
    {
        const int result = test::parseTask(window.shown.ansicht.AufgabeText)->result();
        trainer.ergebnisPruefen(std::to_string(result + (i % 4 == 3 ? 1 : 0)), ",");
    }
};

// A restart: fresh seed, zero score, the first task, the view.
void StartSeries(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) {
        b.trainer.Starten(alleVier, false);
        benchmark::DoNotOptimize(b.window.shown.ansicht.AufgabeText.data());
    }
}
BENCHMARK(StartSeries);

void GradeAnswer(benchmark::State& state)
{
    Bench b;
    std::size_t i = 0;
    for (auto _ : state) {
        b.answer(i++);
        benchmark::DoNotOptimize(b.window.shown.ansicht.auswertung.data());
    }
}
BENCHMARK(GradeAnswer);

// Resident memory after a series of a million answers, against after the
// first thousand of it.
void MillionAnswerSeries(benchmark::State& state)
{
    for (auto _ : state) {
        Bench b;
        for (std::size_t i = 0; i < 1000; ++i)
            b.answer(i);
        const long early = residentKiB();
        for (std::size_t i = 1000; i < 1'000'000; ++i)
            b.answer(i);
        const long late = residentKiB();
        state.counters["rss_after_1k_KiB"] = static_cast<double>(early);
        state.counters["rss_after_1M_KiB"] = static_cast<double>(late);
        state.counters["growth_KiB"] = static_cast<double>(late - early);
        state.counters["Anzahl"] = b.window.shown.ansicht.Anzahl;
    }
}
BENCHMARK(MillionAnswerSeries)->Iterations(1)->Unit(benchmark::kMillisecond);

// A pasted answer of n characters, leading zeros before a 7: the parser must
// read every one of them, so this is its slowest path.
void ReadLongAnswer(benchmark::State& state)
{
    std::string text(static_cast<std::size_t>(state.range(0)), '0');
    text.back() = '7';
    for (auto _ : state)
        benchmark::DoNotOptimize(StrToInt(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(ReadLongAnswer)->RangeMultiplier(8)->Range(64, 1 << 21)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
