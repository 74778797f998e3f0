// Drops the ball of the free-fall lesson in a real window with the real clock, with
// every option on (ruler, all data, trail), clicked the way a mouse click reaches the
// button. Every tick of Timer1 is timestamped: tick n is due n × 200 ms after the
// click. Prints one line of key=value.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "balldrop/form1.h"
#include "bench/measure.h"
#include "forms/application.h"
#include "forms/runtime.h"

int main(int argc, char** argv)
{
    forms::Application app(argc, argv, "balldrop");
    balldrop::Form1 form;
    double clickWall = 0, clickCpu = 0;
    std::vector<double> ticks;
    int status = 0;

    const auto tick = form.Timer1.onTimer;
    form.Timer1.onTimer = [&] {
        ticks.push_back(bench::wallMs());
        tick();
        if (form.Timer1.interval() != 0) return;
        // The drop has stopped on this tick.
        const double wall = ticks.back() - clickWall, cpu = bench::cpuMs() - clickCpu;
        double late = -1e9, sum = 0;
        for (size_t n = 0; n < ticks.size(); ++n) {
            const double l = ticks[n] - (clickWall + 200.0 * static_cast<double>(n + 1));
            late = std::max(late, l);
            sum += l;
        }
        std::printf("drop_wall_ms=%.3f drop_cpu_ms=%.3f ticks=%zu max_late_ms=%.3f mean_late_ms=%.3f\n", wall, cpu,
                    ticks.size(), late, sum / static_cast<double>(ticks.size()));
        std::fflush(stdout);
        if (ticks.size() != 36) status = 1;
        forms::End();
    };

    forms::later(bench::settleMs, [&] {
        form.Option1.click(); // ruler: あり
        form.Option3.click(); // data: すべて
        form.Option6.click(); // trail: 残す
        if (form.Option1.value() != forms::True || form.Option3.value() != forms::True || form.Option6.value() != forms::True) status = 1;
        clickWall = bench::wallMs();
        clickCpu = bench::cpuMs();
        form.Command2.click();
    });
    app.run(form);
    return status;
}
