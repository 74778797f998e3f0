// The core's runtime on the browser's host, with the teacher's controls: a drop whose
// timer ticks every 200 ms of lesson time, printing the tick and a dot; a run that
// waits by pumping for three seconds and can be started inside itself; "終了" that
// ends the program from any depth. The web tests drive it in Chromium.
#include <string>

#include "forms/core/runtime_state.h"
#include "forms/runtime.h"
#include "forms/web/element.h"
#include "forms/web/native_part.h"
#include "forms/web/web_host.h"

using namespace forms;
using forms::web::Element;
using forms::web::ElementEvent;
using forms::web::ElementKind;

namespace {

struct Window {
    explicit Window(web::WebClock& clock) : clock(clock) {}
    web::WebClock& clock;
    // The window and its quit button as the core's native parts; the rest as elements.
    web::WebPart formPart{clock, ElementKind::Form};
    Element& form = formPart.element();
    web::WebPart quitPart{clock, ElementKind::Button};
    Element& quit = quitPart.element();
    Element drop{clock, ElementKind::Button, &form};
    Element run{clock, ElementKind::Button, &form};
    Element ticks{clock, ElementKind::Label, &form};
    Element runs{clock, ElementKind::Label, &form};
    Element paper{clock, ElementKind::Canvas, &form};
    std::unique_ptr<detail::Beat> timer;
    int tick = 0, started = 0, finished = 0;
};

// A click's handler runs as the core runs every handler: nested, with errors reported
// and End unwinding to here.
void onClick(Element& e, const std::string& name, std::function<void()> handler)
{
    e.onEvent = [name, handler](ElementEvent event, const std::string&) {
        if (event == ElementEvent::Click) detail::dispatch(name, handler);
    };
}

} // namespace

int main()
{
    web::startPage("probe");
    auto* clock = web::WebClock::current();
    static Window w(*clock);
    w.formPart.place({0, 0, 300, 200});
    w.form.setStyle(0x00FFFFFF, unset, FontSpec{9, false});
    w.drop.place({10, 10, 80, 30});
    w.drop.setText("落とす");
    w.drop.setTabIndex(0, true);
    w.run.place({10, 50, 80, 30});
    w.run.setText("走る");
    w.run.setTabIndex(1, true);
    w.quitPart.join(w.formPart, {10, 90, 80, 30});
    w.quit.setText("終了");
    w.quit.setTabIndex(2, true);
    w.ticks.place({100, 10, 90, 24});
    w.ticks.setText("0");
    w.ticks.setStyle(0x000000FF, unset, FontSpec{12, true});
    w.runs.place({200, 10, 90, 24});
    w.paper.place({100, 50, 190, 140});
    w.paper.setStyle(0x00C0FFFF, unset, FontSpec{});

    w.timer = detail::clock().beat([] {
        detail::dispatch("Timer1_Timer", [] {
            ++w.tick;
            w.ticks.setText(std::to_string(w.tick));
            w.paper.circle(5 + 5 * w.tick, 70, 2, 1, 0x00FF0000, 0x00FF0000);
        });
    });
    onClick(w.drop, "Command2_Click", [] {
        w.tick = 0;
        w.paper.clear();
        w.timer->start(200);
    });
    onClick(w.run, "Command1_Click", [] {
        ++w.started;
        w.runs.setText(std::to_string(w.started) + "/" + std::to_string(w.finished));
        const std::uint32_t end = GetTickCount() + 3000;
        while (static_cast<std::int32_t>(end - GetTickCount()) > 0) DoEventsUntil(end);
        ++w.finished;
        w.runs.setText(std::to_string(w.started) + "/" + std::to_string(w.finished));
    });
    onClick(w.quit, "end_Click", [] { End(); });
    return 0;
}
