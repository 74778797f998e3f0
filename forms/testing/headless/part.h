#pragma once
// The headless backend: parts that show nothing, for running a lesson's behaviour on
// the core with no window. A kind with a part interface of its own takes the common
// calls from here: `struct X final : detail::XPart, headless::Part`.
#include <string>

#include "forms/core/backend.h"

namespace forms {
class Control;
}

namespace forms::headless {

class Part : public virtual detail::NativePart {
public:
    Part() = default;
    // A part that registeredPart finds again by its control while it lives.
    explicit Part(const Control& control);
    ~Part() override;
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

    void join(NativePart& host, const detail::PixelRect& device) override;
    void place(const detail::PixelRect& device) override;
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) override;
    void leaveOutOfTabOrder() override;
    void setFont(const FontSpec& font, double zoom) override;
    // Kept, as a screen reader would be told it.
    void setAccessibleName(const std::string& name) override;
    std::string accessibleName() const override;

private:
    const Control* control_ = nullptr;
    std::string name_;
};

// The part made for the control, registered as it was made.
Part& registeredPart(const Control& control);

} // namespace forms::headless
