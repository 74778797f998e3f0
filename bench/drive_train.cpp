// Plays the motion-graph lesson in a real window with the real clock: every check box
// ticked, then " 列　車 自動" (121 steps) at speed "20" and again at "01", each clicked
// the way a mouse click reaches the button. Prints one line of key=value: the wall and
// CPU time of each run in milliseconds.
//
// With --slow 2 or --slow 4, the teacher has slowed the lesson to a half or a quarter
// before the run, and only the run at "20" is played.
//
// With --manual, "列　車 手動" is clicked instead; the train runs to its pause at 10.0
// and waits there for "次". One second of that wait is measured, and "終了" ends it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/measure.h"
#include "forms/application.h"
#include "forms/core/pace_clock.h"
#include "forms/runtime.h"
#include "train/form1.h"

int main(int argc, char** argv)
{
    // The driver's own option, taken out before the application reads the rest.
    int slow = 1;
    bool manual = false;
    if (argc > 1 && std::strcmp(argv[1], "--manual") == 0) {
        manual = true;
        for (int i = 1; i + 1 <= argc; ++i) argv[i] = argv[i + 1];
        argc -= 1;
    } else if (argc > 2 && std::strcmp(argv[1], "--slow") == 0) {
        slow = std::atoi(argv[2]);
        for (int i = 1; i + 2 <= argc; ++i) argv[i] = argv[i + 2];
        argc -= 2;
    }
    forms::Application app(argc, argv, "train");
    train::Form1 form;
    int status = 0;
    double wall0 = 0, cpu0 = 0;
    forms::later(bench::settleMs, [&] {
        if (manual) {
            // The first pause, at 0.0, passes at once, and the train runs on to the
            // pause at 10.0: the second is measured from the moment it is reached. All
            // of these calls come while the lesson is inside the click.
            static std::function<void()> untilPaused;
            untilPaused = [&] {
                if (form.Text1.text().find("10.0") == std::string::npos) {
                    forms::later(10, untilPaused);
                    return;
                }
                wall0 = bench::wallMs(), cpu0 = bench::cpuMs();
                forms::later(1000, [&] {
                    const double wall = bench::wallMs() - wall0, cpu = bench::cpuMs() - cpu0;
                    if (!form.Command6.enabled() || form.Text1.text().find("10.0") == std::string::npos) status = 1;
                    std::printf("wait_wall_ms=%.3f wait_cpu_ms=%.3f\n", wall, cpu);
                    std::fflush(stdout);
                    form.end.click();
                });
            };
            forms::later(10, untilPaused);
            form.Command4.click();
            return;
        }
        for (forms::CheckBox* box : {&form.Check1, &form.Check2, &form.Check3, &form.Check4})
            if (box->value() == 0) box->click();
        using forms::detail::Speed;
        auto* pace = forms::detail::PaceClock::current();
        if (slow != 1) {
            if (!pace || (slow != 2 && slow != 4)) status = 1;
            else pace->setSpeed(slow == 2 ? Speed::Half : Speed::Quarter);
        }
        std::string line;
        const std::vector<const char*> speeds = slow == 1 ? std::vector{"20", "01"} : std::vector{"20"};
        for (const char* speed : speeds) {
            form.Combo1.setText(speed);
            const double wall0 = bench::wallMs(), cpu0 = bench::cpuMs();
            form.Command1.click();
            const double wall = bench::wallMs() - wall0, cpu = bench::cpuMs() - cpu0;
            // A run that did not reach its last step measured something else.
            if (form.Text1.text().find("60.0") == std::string::npos) status = 1;
            char part[160];
            std::snprintf(part, sizeof part, "run%s_wall_ms=%.3f run%s_cpu_ms=%.3f ", speed, wall, speed, cpu);
            line += part;
        }
        for (forms::CheckBox* box : {&form.Check1, &form.Check2, &form.Check3, &form.Check4})
            if (box->value() != 1) status = 1;
        std::printf("%slast_time=%s\n", line.c_str(), form.Text1.text().c_str());
        std::fflush(stdout);
        forms::End();
    });
    app.run(form);
    return status;
}
