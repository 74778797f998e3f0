/*
 * Installs the web host and makes the runtime's clock a pace clock over the browser's clock, with
 * a Teacher that listens on the inner clock and steers the outer. Once a host is installed, a
 * further call changes nothing.
 */
#include "forms/web/web_host.h"

#include <memory>

#include "forms/core/backend.h"
#include "forms/core/pace_clock.h"
#include "forms/core/runtime_state.h"
#include "forms/web/teacher.h"
#include "forms/web/web_clock.h"

namespace forms::web {

namespace {

class WebHost final : public detail::Host {
public:
    std::unique_ptr<detail::Clock> makeClock() override { return std::make_unique<WebClock>(); }
};

} // namespace

void startPage(std::string_view program)
{
    if (detail::host()) return;
    detail::installHost(std::make_unique<WebHost>());
    auto& rt = detail::runtime();
    rt.program = rt.command = std::string(program);
    auto web = std::make_unique<WebClock>();
    // Taken before the move, as the pace clock then owns the WebClock.
    WebClock& clock = *web;
    auto pace = std::make_unique<detail::PaceClock>(std::move(web));
    static Teacher teacher(clock, *pace, program);
    rt.clock = std::move(pace);
}

} // namespace forms::web
