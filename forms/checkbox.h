#pragma once
#include <functional>
#include <string>

#include "forms/control.h"
#include "forms/integer.h"

namespace forms {

namespace detail {
class CheckPart;
}

// A box that a click ticks and unticks. Value is 1 when ticked, 0 when not.
class CheckBox : public Windowed {
public:
    CheckBox(Container* container, const Row& row);
    const std::string& caption() const { return caption_; }
    Integer value() const;
    void setValue(Integer value);
    std::function<void()> onClick;
    void click();
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

private:
    CheckBox(const CheckBox& original, const std::string& name);
    void build();
    std::string caption_;
    bool ticked_ = false;
    detail::CheckPart* part_ = nullptr;
};

} // namespace forms
