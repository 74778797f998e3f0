/*
 * Keeps a text box's text in step with its native part, in both directions.
 */
#include "forms/textbox.h"

#include "forms/core/backend.h"

namespace forms {

TextBox::TextBox(Container* container, const Row& row) : Windowed(container, row) { build(); }
TextBox::TextBox(const TextBox& original, const std::string& name) : Windowed(original, name) { build(); }

std::unique_ptr<Control> TextBox::copyAs(const std::string& name) const
{
    return std::unique_ptr<Control>(new TextBox(*this, name));
}

// A loaded copy starts with the row's text, as the original did.
void TextBox::build()
{
    text_ = row_.further.text;
    // Typed text goes straight into text_, not through setText, which would send it back to the
    // part.
    auto part = detail::makePart(*this, row_, [this](const std::string& typed) { text_ = typed; });
    // The plain pointer is taken before attach receives the ownership.
    part_ = part.get();
    attach(std::move(part));
}

void TextBox::setText(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    part_->showText(text_);
}

} // namespace forms
