#pragma once
#include <functional>
#include <string>

#include "forms/control.h"

namespace forms {

// One choice of a group: the option buttons of one container. Selecting one clears
// the others.
class OptionButton : public Windowed {
public:
    OptionButton(Container* container, const Row& row);
    const std::string& caption() const { return caption_; }
    // True (read as -1 by the lessons' arithmetic) when selected.
    bool value() const;
    void setValue(bool selected);
    std::function<void()> onClick;
    void click();
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

private:
    OptionButton(const OptionButton& original, const std::string& name);
    void build();
    std::string caption_;
};

} // namespace forms
