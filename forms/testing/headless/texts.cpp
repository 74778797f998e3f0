#include "forms/testing/headless/texts.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "forms/combobox.h"
#include "forms/label.h"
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

ComboBoxPart::ComboBoxPart(const ComboBox& box, detail::ListEvents events)
    : entries_(box.list()), shown_(box.text()), events_(std::move(events))
{
}

ComboBoxPart::~ComboBoxPart() { forget<ComboBox>(this); }

void ComboBoxPart::showText(const std::string& text)
{
    shown_ = text;
    ++showings_;
}

void ComboBoxPart::showPick(int index)
{
    picked_ = index;
    shown_ = index < 0 ? std::string() : entries_.at(static_cast<size_t>(index));
    ++showings_;
}

void ComboBoxPart::type(const std::string& text)
{
    shown_ = text;
    events_.typed(text);
}

// As a desktop list does: the pick first, then the text it leaves in the field.
void ComboBoxPart::choose(int index)
{
    picked_ = index;
    shown_ = entries_.at(static_cast<size_t>(index));
    events_.picked(index);
    events_.typed(shown_);
}

LabelPart::~LabelPart() { forget<Label>(this); }

void LabelPart::join(NativePart&, const detail::PixelRect& device) { place_ = device; }
void LabelPart::place(const detail::PixelRect& device) { place_ = device; }
void LabelPart::setVisible(bool visible) { shown_ = visible; }

void LabelPart::setAccessibleName(const std::string& name)
{
    Part::setAccessibleName(name);
    ++namings_;
}

LabelPart::Size LabelPart::measure(const std::string& text, const FontSpec& font) const
{
    const double em = (font.points > 0 ? font.points : 9) * 96 / 72;
    double width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) width += em / 2;
        else if (byte >= 0xC0) width += em; // the first byte of a character beyond ASCII
    }
    return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(em * 1.25))};
}

void LabelPart::names(const Windowed& control) { named_ = &control; }

TextBoxPart& partOf(const TextBox& box) { return find<TextBox, TextBoxPart>(box); }
ComboBoxPart& partOf(const ComboBox& box) { return find<ComboBox, ComboBoxPart>(box); }
LabelPart& partOf(const Label& label) { return find<Label, LabelPart>(label); }

} // namespace forms::headless

namespace forms {
// A headless label paints nothing.
void Label::paint(detail::Painter&) const {}
} // namespace forms

namespace forms::detail {

std::unique_ptr<TextPart> makePart(TextBox& box, const Row&, std::function<void(const std::string&)> typed)
{
    auto part = std::make_unique<headless::TextBoxPart>(box.text(), std::move(typed));
    headless::parts<TextBox, headless::TextBoxPart>()[&box] = part.get();
    return part;
}

std::unique_ptr<ListPart> makePart(ComboBox& box, const Row&, ListEvents events)
{
    auto part = std::make_unique<headless::ComboBoxPart>(box, std::move(events));
    headless::parts<ComboBox, headless::ComboBoxPart>()[&box] = part.get();
    return part;
}

std::unique_ptr<LabelPart> makePart(Label& label)
{
    auto part = std::make_unique<headless::LabelPart>();
    headless::parts<Label, headless::LabelPart>()[&label] = part.get();
    return part;
}

} // namespace forms::detail
