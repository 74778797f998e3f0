// Apart from the rest of the harness's side: a program that runs the clock and timers
// alone links none of the buttons.
#include "forms/checkbox.h"
#include "forms/commandbutton.h"
#include "forms/optionbutton.h"
#include "forms/testing/pupil_backend.h"

namespace forms::testing::backend {

// Straight to the control, as the desktop's widget sends it.
void click(Windowed& control)
{
    if (auto* button = dynamic_cast<CommandButton*>(&control)) button->click();
    else if (auto* option = dynamic_cast<OptionButton*>(&control)) option->click();
    else if (auto* check = dynamic_cast<CheckBox*>(&control)) check->click();
}

} // namespace forms::testing::backend
