#pragma once
#include <functional>
#include <string>

#include "forms/control.h"
#include "forms/integer.h"

namespace forms {

namespace detail {
class OptionPart;
}

// What an option button's Value reads: True when it is selected, False when not.
inline constexpr Integer True = -1;
inline constexpr Integer False = 0;

// One choice of a group: the option buttons of one container. Selecting one clears
// the others.
class OptionButton : public Windowed {
public:
    OptionButton(Container* container, const Row& row);
    const std::string& caption() const { return caption_; }
    Integer value() const;
    // Any value but False selects the option.
    void setValue(Integer value);
    std::function<void()> onClick;
    void click();
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

private:
    OptionButton(const OptionButton& original, const std::string& name);
    void build();
    // Selects this option and clears the others of its container.
    void select();
    std::string caption_;
    bool selected_ = false;
    detail::OptionPart* part_ = nullptr;
};

} // namespace forms
