// The headless backend's host: no window, no event loop and no clock of its own. The
// harness installs the scripted clock before the lesson first reads the time.
#include <stdexcept>

#include "forms/core/backend.h"
#include "forms/testing/headless/host.h"

namespace forms::headless {

namespace {

class Host final : public detail::Host {
public:
    std::unique_ptr<detail::Clock> makeClock() override
    {
        throw std::logic_error("the headless backend has no clock of its own: install one before the lesson runs");
    }
    // Zooming, copying, saving and printing need a screen, which it does not have.
};

} // namespace

void useHost()
{
    if (!detail::host()) detail::installHost(std::make_unique<Host>());
}

} // namespace forms::headless
