// The harness on the headless backend: nothing is pending between two pumps, since
// there is no event loop, and a click goes straight to the control, as the desktop's
// widget sends it.
#include "forms/checkbox.h"
#include "forms/commandbutton.h"
#include "forms/core/runtime_state.h"
#include "forms/optionbutton.h"
#include "forms/testing/headless/host.h"
#include "forms/testing/pupil_backend.h"

namespace forms::testing::backend {

void prepare() { headless::useHost(); }
void runPending() {}
void settle() {}
void clearWindows() {}

void click(Windowed& control)
{
    if (auto* button = dynamic_cast<CommandButton*>(&control)) button->click();
    else if (auto* option = dynamic_cast<OptionButton*>(&control)) option->click();
    else if (auto* check = dynamic_cast<CheckBox*>(&control)) check->click();
}

// The close box ends the program, as the desktop's window does.
void close(Form&) { detail::beginEnd(); }

} // namespace forms::testing::backend
