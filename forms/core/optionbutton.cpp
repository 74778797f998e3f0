#include "forms/optionbutton.h"

#include "forms/core/backend.h"
#include "forms/core/clicks.h"
#include "forms/core/runtime_state.h"

namespace forms {

OptionButton::OptionButton(Container* container, const Row& row) : Windowed(container, row), caption_(row.caption) { build(); }

OptionButton::OptionButton(const OptionButton& original, const std::string& name)
    : Windowed(original, name), caption_(original.caption_)
{
    // A loaded option starts cleared: its group already has its selected one.
    row_.further.selected = false;
    build();
}

std::unique_ptr<Control> OptionButton::copyAs(const std::string& name) const
{
    return std::unique_ptr<Control>(new OptionButton(*this, name));
}

void OptionButton::build()
{
    auto part = detail::makePart(*this, row_);
    part_ = part.get();
    attach(std::move(part));
    // Of two rows that select an option of one group, the later one stands.
    if (row_.further.selected) select();
}

void OptionButton::select()
{
    selected_ = true;
    part_->showSelected(true);
    if (!container()) return;
    for (Control* c : container()->children()) {
        auto* other = dynamic_cast<OptionButton*>(c);
        if (!other || other == this || !other->selected_) continue;
        other->selected_ = false;
        other->part_->showSelected(false);
    }
}

Integer OptionButton::value() const { return selected_ ? True : False; }

void OptionButton::setValue(Integer value)
{
    const bool selected = value != False;
    if (selected == selected_) return;
    if (!selected) {
        selected_ = false;
        part_->showSelected(false);
        return;
    }
    select();
    // Selecting an option from the program raises its Click, as a pupil's choice does.
    detail::dispatch("Click of " + name(), onClick);
}

// A click on the choice that is already selected changes nothing, and so raises no
// Click: the lessons' handlers erase and redraw, and a pupil clicking a choice twice
// loses nothing.
void OptionButton::click()
{
    if (selected_ || !detail::takesClicks(*this)) return;
    select();
    detail::dispatch("Click of " + name(), onClick);
}

} // namespace forms
