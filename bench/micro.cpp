// Micro-benchmarks of both lessons in real windows: the statements of one step of a
// train run with every mark on, one tick of the drop with every option on, and one
// repaint of the whole of each window. They run from inside the event loop once both
// windows are up, and print Google Benchmark's usual report (or JSON, with its flags).
#include <benchmark/benchmark.h>

#include "balldrop/form1.h"
#include "bench/measure.h"
#include "forms/application.h"
#include "forms/runtime.h"
#include "train/form1.h"

namespace {

train::Form1* trainForm = nullptr;
balldrop::Form1* dropForm = nullptr;

// Runs that pass no events between their steps play at speed "0": Delay(0) returns at
// once, so a whole 121-step run is the step bodies and the fresh screen before them.
void BM_TrainRunNoWait(benchmark::State& state)
{
    auto& f = *trainForm;
    f.Combo1.setText("0");
    for (auto _ : state) f.Command1.click();
    forms::DoEvents();
    state.counters["steps"] = 121;
}

// The fresh screen alone, which every run draws first; run minus this over 121 is one step.
void BM_TrainFreshScreen(benchmark::State& state)
{
    auto& f = *trainForm;
    for (auto _ : state) f.Command3.click();
    forms::DoEvents();
}

// Whole drops of 36 ticks fired back to back, without waiting for the clock.
void BM_DropTicks(benchmark::State& state)
{
    auto& f = *dropForm;
    for (auto _ : state) {
        f.Command2.click();
        for (int n = 0; n < 36; ++n) f.Timer1.fire();
    }
    forms::DoEvents();
    state.counters["ticks"] = 36;
}

// One repaint of the whole window, painted and handed to the X server.
void repaintWhole(benchmark::State& state, forms::Form& form)
{
    forms::DoEvents();
    const forms::detail::PixelRect whole{0, 0, form.clientWidth(), form.clientHeight()};
    for (auto _ : state) {
        form.repaint(whole);
        forms::DoEvents();
    }
}
void BM_TrainRepaint(benchmark::State& state) { repaintWhole(state, *trainForm); }
void BM_DropRepaint(benchmark::State& state) { repaintWhole(state, *dropForm); }

BENCHMARK(BM_TrainRunNoWait)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrainFreshScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DropTicks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrainRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DropRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    forms::Application app(argc, argv, "bench_micro");
    train::Form1 train;
    balldrop::Form1 drop;
    trainForm = &train;
    dropForm = &drop;

    // Both windows up, every mark and option on, as in the timed runs.
    drop.onLoad();
    drop.show();
    forms::later(bench::settleMs, [&] {
        for (forms::CheckBox* box : {&train.Check1, &train.Check2, &train.Check3, &train.Check4})
            if (box->value() == 0) box->click();
        drop.Option1.click();
        drop.Option3.click();
        drop.Option6.click();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        forms::End();
    });
    return app.run(train);
}
