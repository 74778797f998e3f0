#pragma once
// Private to the forms layer: how a lesson's window opens, the same for the desktop,
// the browser and the harness.
#include <functional>

namespace forms {
class Form;
}

namespace forms::detail {

// Raises the form's Load as a handler and, unless it ended the program, shows the
// window; `beforeShow` sets what the window opens at, such as its zoom. Whether the
// window opened.
bool openWindow(Form& form, const std::function<void()>& beforeShow = {});

} // namespace forms::detail
