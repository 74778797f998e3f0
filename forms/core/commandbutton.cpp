#include "forms/commandbutton.h"

#include "forms/core/backend.h"
#include "forms/core/clicks.h"
#include "forms/core/runtime_state.h"

namespace forms {

CommandButton::CommandButton(Container* container, const Row& row) : Windowed(container, row), caption_(row.caption)
{
    // Only the graphical style shows the colour it is given; the standard one keeps the face.
    if (row.further.buttonStyle == ButtonStyle::Graphical && row.colors.back != unset) backColor_ = row.colors.back;
    build();
}

CommandButton::CommandButton(const CommandButton& original, const std::string& name)
    : Windowed(original, name), caption_(original.caption_), backColor_(original.backColor_)
{
    build();
}

std::unique_ptr<Control> CommandButton::copyAs(const std::string& name) const
{
    return std::unique_ptr<Control>(new CommandButton(*this, name));
}

void CommandButton::build()
{
    // The face is painted at the zoom's scale, the caption with it.
    paintedByHand_ = true;
    attach(detail::makePart(*this, row_));
}

void CommandButton::click()
{
    if (detail::takesClicks(*this)) detail::dispatch("Click of " + name(), onClick);
}

} // namespace forms
