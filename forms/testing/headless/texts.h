#pragma once
// The headless parts of text boxes, lists and labels. A test reaches a control's part
// through partOf, to type into it as the pupil would and to see what it was told.
#include <functional>
#include <string>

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

TextBoxPart& partOf(const TextBox& box);

} // namespace forms::headless
