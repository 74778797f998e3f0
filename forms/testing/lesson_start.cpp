// Apart from the rest of the harness: these need the Form and the list, which a
// program of controls alone does not link.
#include "forms/combobox.h"
#include "forms/core/opening.h"
#include "forms/form.h"
#include "forms/testing.h"

namespace forms::testing {

void Harness::start(Form& form)
{
    detail::openWindow(form);
    settle();
}

void Harness::type(ComboBox& box, const std::string& text) { box.setText(text); }

} // namespace forms::testing
