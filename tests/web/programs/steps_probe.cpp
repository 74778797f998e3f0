// What a run of the train at "20" asks of the pump, without its drawing: 121 steps,
// each a wait of 20 ms that polls the count and pumps until its end, inside a handler as a click
// starts it. bench/web/figures.py times it; the page posts the click once loaded and
// reads Module.steps, the milliseconds each step took.
#include <emscripten.h>

#include "forms/web/web_clock.h"

using forms::web::WebClock;

int main()
{
    static WebClock clock;
    clock.listen([](const forms::web::PageEvent& e) {
        const int steps = e.code > 0 ? e.code : 121;
        EM_ASM({ Module['steps'] = []; });
        for (int i = 0; i < steps; ++i) {
            // As the train's Delay waits: it tells the pump its end.
            const std::uint32_t start = clock.now();
            std::uint32_t now = start;
            while (now - start < 20) {
                now = clock.now();
                clock.pumpUntil(start + 20);
            }
            EM_ASM({ Module['steps'].push($0); }, clock.now() - start);
        }
        EM_ASM({ Module['ended'] = true; });
    });
    return 0;
}
