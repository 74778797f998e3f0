#pragma once
#include <functional>
#include <string>

#include "forms/control.h"

namespace forms {

// A push button. In graphical style it shows its BackColor. A disabled button gets
// no Click.
class CommandButton : public Windowed {
public:
    CommandButton(Container* container, const Row& row);
    const std::string& caption() const { return caption_; }
    Color backColor() const { return backColor_; }
    // Whether the layout made it the button that ends the lesson.
    bool quits() const { return row_.further.quits; }
    std::function<void()> onClick;
    void click();
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

private:
    CommandButton(const CommandButton& original, const std::string& name);
    void build();
    std::string caption_;
    Color backColor_ = SystemColor::ButtonFace;
};

} // namespace forms
