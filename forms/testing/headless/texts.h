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

TextBoxPart& partOf(const TextBox& box);
ComboBoxPart& partOf(const ComboBox& box);

} // namespace forms::headless
