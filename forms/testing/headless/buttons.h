#pragma once
// The headless parts of check boxes and option buttons. A test reaches a control's
// part through partOf, to click it as the pupil would and to see what it shows.
#include "forms/checkbox.h"
#include "forms/core/backend.h"
#include "forms/optionbutton.h"
#include "forms/testing/headless/part.h"

namespace forms::headless {

class CheckBoxPart final : public detail::CheckPart, public Part {
public:
    explicit CheckBoxPart(CheckBox& box) : Part(box), box_(box), ticked_(box.value() == 1) {}
    void showTicked(bool ticked) override { ticked_ = ticked; }
    bool ticked() const { return ticked_; }
    void click() { box_.click(); }

private:
    CheckBox& box_;
    bool ticked_;
};

class OptionButtonPart final : public detail::OptionPart, public Part {
public:
    explicit OptionButtonPart(OptionButton& option) : Part(option), option_(option), selected_(option.value() != False) {}
    void showSelected(bool selected) override { selected_ = selected; }
    bool selected() const { return selected_; }
    void click() { option_.click(); }

private:
    OptionButton& option_;
    bool selected_;
};

CheckBoxPart& partOf(const CheckBox& box);
OptionButtonPart& partOf(const OptionButton& option);

} // namespace forms::headless
