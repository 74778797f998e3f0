// Drops the ball of the free-fall lesson in a real window with the real clock, with
// every option on (ruler, all data, trail), clicked the way a mouse click reaches the
// button. Every tick of Timer1 is timestamped: tick n is due n × 200 ms after the
// click. Prints one line of key=value.
//
// With --pause, the teacher pauses the drop 1.1 s after the click, between two ticks,
// and resumes it 2 s later, through the same command as the P key. Each tick is then
// timestamped in lesson time, the tick count the lesson reads, and the line gives how
// far the whole-second ticks (5, 10, ... 35) land from n × 200 ms of it.
//
// With --slow 2 or --slow 4, the teacher has slowed the lesson to a half or a quarter
// before the drop, and tick n is due n × 400 or n × 800 ms after the click.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "balldrop/form1.h"
#include "bench/measure.h"
#include "forms/application.h"
#include "forms/core/commands.h"
#include "forms/core/pace_clock.h"
#include "forms/runtime.h"

int main(int argc, char** argv)
{
    // The driver's own options, taken out before the application reads the rest.
    const bool pause = argc > 1 && std::strcmp(argv[1], "--pause") == 0;
    if (pause) {
        for (int i = 1; i + 1 <= argc; ++i) argv[i] = argv[i + 1];
        --argc;
    }
    int slow = 1;
    if (argc > 2 && std::strcmp(argv[1], "--slow") == 0) {
        slow = std::atoi(argv[2]);
        for (int i = 1; i + 2 <= argc; ++i) argv[i] = argv[i + 2];
        argc -= 2;
    }
    forms::Application app(argc, argv, "balldrop");
    balldrop::Form1 form;
    double clickWall = 0, clickCpu = 0;
    std::uint32_t clickLesson = 0;
    std::vector<double> ticks, lessonTicks;
    int status = 0;

    const auto tick = form.Timer1.onTimer;
    form.Timer1.onTimer = [&] {
        ticks.push_back(bench::wallMs());
        lessonTicks.push_back(static_cast<double>(forms::GetTickCount() - clickLesson));
        tick();
        if (form.Timer1.interval() != 0) return;
        // The drop has stopped on this tick.
        const double wall = ticks.back() - clickWall, cpu = bench::cpuMs() - clickCpu;
        if (pause) {
            double worst = 0;
            for (size_t n = 5; n <= lessonTicks.size(); n += 5)
                worst = std::max(worst, std::abs(lessonTicks[n - 1] - 200.0 * static_cast<double>(n)));
            std::printf("paused_drop_wall_ms=%.3f ticks=%zu whole_second_off_ms=%.3f\n", wall, ticks.size(), worst);
        } else {
            double late = -1e9, sum = 0;
            for (size_t n = 0; n < ticks.size(); ++n) {
                const double l = ticks[n] - (clickWall + 200.0 * slow * static_cast<double>(n + 1));
                late = std::max(late, l);
                sum += l;
            }
            std::printf("drop_wall_ms=%.3f drop_cpu_ms=%.3f ticks=%zu max_late_ms=%.3f mean_late_ms=%.3f\n", wall, cpu,
                        ticks.size(), late, sum / static_cast<double>(ticks.size()));
        }
        std::fflush(stdout);
        if (ticks.size() != 36) status = 1;
        forms::End();
    };

    forms::later(bench::settleMs, [&] {
        form.Option1.click(); // ruler: あり
        form.Option3.click(); // data: すべて
        form.Option6.click(); // trail: 残す
        if (form.Option1.value() != forms::True || form.Option3.value() != forms::True || form.Option6.value() != forms::True)
            status = 1;
        if (slow != 1) {
            auto* pace = forms::detail::PaceClock::current();
            if (!pace || (slow != 2 && slow != 4)) status = 1;
            else pace->setSpeed(slow == 2 ? forms::detail::Speed::Half : forms::detail::Speed::Quarter);
        }
        clickWall = bench::wallMs();
        clickCpu = bench::cpuMs();
        clickLesson = forms::GetTickCount();
        form.Command2.click();
        if (pause) {
            const auto* command = forms::detail::command("pause");
            forms::later(1100, [&form, command] { command->run(form); });
            forms::later(3100, [&form, command] { command->run(form); });
        }
    });
    app.run(form);
    return status;
}
