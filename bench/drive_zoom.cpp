// Zooms a lesson's window through every step and back, in a real window: `train`
// after a run with every mark on has filled its graph paper, `balldrop` after a drop
// with every option on. Each change is timed from the call to the window painted at
// the new size, every surface's drawing and picture made again. Prints one line of
// key=value: the slowest change and the median, in milliseconds.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "balldrop/form1.h"
#include "bench/full_run.h"
#include "bench/measure.h"
#include "forms/application.h"
#include "forms/runtime.h"
#include "train/form1.h"

namespace {

// From the call to the last paint handed to the X server.
double timedZoom(forms::Form& form, double factor)
{
    const double t0 = bench::wallMs();
    form.setZoom(factor);
    QApplication::processEvents();
    QApplication::sync();
    return bench::wallMs() - t0;
}

} // namespace

int main(int argc, char** argv)
{
    // bench_zoom train|balldrop: the lesson's name is this driver's own, not the window's.
    const bool train = argc > 1 && std::strcmp(argv[1], "train") == 0;
    if (argc > 1) {
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    forms::Application app(argc, argv, train ? "train" : "balldrop");
    std::unique_ptr<train::Form1> trainForm;
    std::unique_ptr<balldrop::Form1> dropForm;
    forms::Form* form = nullptr;
    if (train) {
        trainForm = std::make_unique<train::Form1>();
        form = trainForm.get();
    } else {
        dropForm = std::make_unique<balldrop::Form1>();
        form = dropForm.get();
    }
    int status = 0;
    forms::later(bench::settleMs, [&] {
        bench::playFully(trainForm.get(), dropForm.get());
        std::vector<double> times;
        for (int round = 0; round < 3; ++round)
            for (double factor : {1.25, 1.5, 2.0, 2.5, 3.0, 2.38, 1.0}) times.push_back(timedZoom(*form, factor));
        std::sort(times.begin(), times.end());
        std::printf("zoom_max_ms=%.3f zoom_median_ms=%.3f changes=%zu\n", times.back(), times[times.size() / 2], times.size());
        std::fflush(stdout);
        forms::End();
    });
    app.run(*form);
    return status;
}
