#include "forms/checkbox.h"

#include "forms/core/backend.h"
#include "forms/core/clicks.h"
#include "forms/core/runtime_state.h"
#include "forms/error.h"

namespace forms {

CheckBox::CheckBox(Container* container, const Row& row) : Windowed(container, row), caption_(row.caption) { build(); }

CheckBox::CheckBox(const CheckBox& original, const std::string& name) : Windowed(original, name), caption_(original.caption_)
{
    build();
}

std::unique_ptr<Control> CheckBox::copyAs(const std::string& name) const
{
    return std::unique_ptr<Control>(new CheckBox(*this, name));
}

// A loaded copy starts as the row has it, as the original did.
void CheckBox::build()
{
    ticked_ = row_.further.selected;
    auto part = detail::makePart(*this, row_);
    part_ = part.get();
    attach(std::move(part));
}

Integer CheckBox::value() const { return ticked_ ? 1 : 0; }

// Ticking from the program raises no Click; only a click does.
void CheckBox::setValue(Integer value)
{
    if (value != 0 && value != 1) throw RuntimeError(ErrorKind::InvalidValue, "CheckBox value");
    if ((value == 1) == ticked_) return;
    ticked_ = value == 1;
    part_->showTicked(ticked_);
}

void CheckBox::click()
{
    if (!detail::takesClicks(*this)) return;
    ticked_ = !ticked_;
    part_->showTicked(ticked_);
    detail::dispatch("Click of " + name(), onClick);
}

} // namespace forms
