#include "forms/testing/headless/texts.h"

#include <map>
#include <stdexcept>

#include "forms/textbox.h"

namespace forms::headless {

namespace {

// Each control's part while it lives, for partOf.
template <typename Control, typename P> std::map<const Control*, P*>& parts()
{
    static std::map<const Control*, P*> made;
    return made;
}

template <typename Control, typename P> P& find(const Control& control)
{
    auto& made = parts<Control, P>();
    auto it = made.find(&control);
    if (it == made.end()) throw std::logic_error("a control with no headless part");
    return *it->second;
}

template <typename Control, typename P> void forget(const P* part)
{
    auto& made = parts<Control, P>();
    for (auto it = made.begin(); it != made.end(); ++it)
        if (it->second == part) {
            made.erase(it);
            return;
        }
}

} // namespace

TextBoxPart::TextBoxPart(const std::string& text, std::function<void(const std::string&)> typed)
    : shown_(text), typed_(std::move(typed))
{
}

TextBoxPart::~TextBoxPart() { forget<TextBox>(this); }

void TextBoxPart::showText(const std::string& text)
{
    shown_ = text;
    ++showings_;
}

void TextBoxPart::type(const std::string& text)
{
    shown_ = text;
    typed_(text);
}

TextBoxPart& partOf(const TextBox& box) { return find<TextBox, TextBoxPart>(box); }

} // namespace forms::headless

namespace forms::detail {

std::unique_ptr<TextPart> makePart(TextBox& box, const Row&, std::function<void(const std::string&)> typed)
{
    auto part = std::make_unique<headless::TextBoxPart>(box.text(), std::move(typed));
    headless::parts<TextBox, headless::TextBoxPart>()[&box] = part.get();
    return part;
}

} // namespace forms::detail
