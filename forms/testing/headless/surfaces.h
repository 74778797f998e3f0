#pragma once
// The headless window of a form. It stands on a classroom projector's screen,
// 1920 by 1080 pixels with no frames, and keeps what the form told it for a test to see.
#include <string>
#include <vector>

#include "forms/core/backend.h"

namespace forms {
class Form;
}

namespace forms::headless {

struct WindowSeen {
    // The parts in the order Tab goes through them.
    std::vector<detail::NativePart*> tabOrder;
    // Times it was opened, and the factor outside full screen it last opened at.
    int opened = 0;
    double openedAt = 0;
    bool fullScreen = false;
    // Every notice shown, the one showing last.
    std::vector<std::string> notices;
};

const WindowSeen& windowOf(const Form& form);

} // namespace forms::headless
