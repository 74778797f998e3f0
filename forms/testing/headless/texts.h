#pragma once
// The headless parts of text boxes, lists and labels. A test reaches a control's part
// through partOf, to type into it as the pupil would and to see what it was told.
#include <functional>
#include <string>
#include <vector>

#include "forms/core/backend.h"
#include "forms/testing/headless/part.h"

namespace forms::headless {

class TextBoxPart final : public detail::TextPart, public Part {
public:
    TextBoxPart(const std::string& text, std::function<void(const std::string&)> typed);
    ~TextBoxPart() override;

    void showText(const std::string& text) override;

    // The text the box shows, and how many times the core has told it one.
    const std::string& shown() const { return shown_; }
    int showings() const { return showings_; }
    // The pupil's typing leaves `text` in the box.
    void type(const std::string& text);

private:
    std::string shown_;
    int showings_ = 0;
    std::function<void(const std::string&)> typed_;
};

class ComboBoxPart final : public detail::ListPart, public Part {
public:
    ComboBoxPart(const ComboBox& box, detail::ListEvents events);
    ~ComboBoxPart() override;

    void showText(const std::string& text) override;
    void showPick(int index) override;

    // The text in the list's field, the entry picked (-1 for none), and how many
    // times the core has told it either.
    const std::string& shown() const { return shown_; }
    int picked() const { return picked_; }
    int showings() const { return showings_; }
    // The pupil's typing leaves `text` in the field.
    void type(const std::string& text);
    // The pupil picks an entry from the open list.
    void choose(int index);

private:
    std::vector<std::string> entries_;
    std::string shown_;
    int picked_ = -1;
    int showings_ = 0;
    detail::ListEvents events_;
};

// A label's stand-in for screen readers, which measures text as no font does: half
// an em for each character of ASCII and a whole one for any other, a line an em and a
// quarter high, an em being the font's size in pixels (9 points where it sets none).
class LabelPart final : public detail::LabelPart, public Part {
public:
    ~LabelPart() override;

    void join(NativePart& host, const detail::PixelRect& device) override;
    void place(const detail::PixelRect& device) override;
    void setVisible(bool visible) override;
    void setAccessibleName(const std::string& name) override;
    Size measure(const std::string& text, const FontSpec& font) const override;
    void names(const Windowed& control) override;

    // Where the stand-in is and whether it shows, as the core last placed it.
    const detail::PixelRect& place() const { return place_; }
    bool shown() const { return shown_; }
    // How many times it was named, and the control it names, if any.
    int namings() const { return namings_; }
    const Windowed* named() const { return named_; }

private:
    detail::PixelRect place_;
    bool shown_ = false;
    int namings_ = 0;
    const Windowed* named_ = nullptr;
};

TextBoxPart& partOf(const TextBox& box);
ComboBoxPart& partOf(const ComboBox& box);
LabelPart& partOf(const Label& label);

} // namespace forms::headless
