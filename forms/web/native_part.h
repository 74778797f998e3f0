#pragma once
// The web backend's native part of a windowed control (forms/core/backend.h): its
// element in the page. The core places parts in device pixels at the window's zoom;
// the page keeps the core's zoom at 1 and scales the whole lesson to the browser's
// window itself, so a part's device pixels are its layout pixels.
#include <string>

#include "forms/core/backend.h"
#include "forms/web/element.h"

namespace forms {
class Control;
}

namespace forms::web {

// A kind with a part interface of its own takes the common calls from here:
// `class X final : public detail::XPart, public WebPart`.
class WebPart : public virtual detail::NativePart {
public:
    // Made in the lesson's box; it moves into its container's element when it joins.
    WebPart(WebClock& clock, ElementKind kind) : element_(clock, kind, nullptr) {}
    // A lesson's control, on the page's clock: its element carries the row's name,
    // caption, colours, font and place in the tab order.
    WebPart(ElementKind kind, const Row& row);

    ~WebPart() override;

    Element& element() { return element_; }
    // The control this part shows, so that its part can be found from it.
    void shows(const Control& control);

    void join(NativePart& host, const detail::PixelRect& device) override;
    void place(const detail::PixelRect& device) override { element_.place(device); }
    void setVisible(bool visible) override { element_.setVisible(visible); }
    void setEnabled(bool enabled) override { element_.setEnabled(enabled); }
    // The page scales the whole lesson itself, its text with it; each element's place
    // in the tab order, and whether Tab stops on it, it takes from the row when made.
    void leaveOutOfTabOrder() override {}
    void setFont(const FontSpec&, double) override {}
    void setAccessibleName(const std::string& name) override;
    std::string accessibleName() const override { return name_; }

private:
    Element element_;
    std::string name_;
    const Control* control_ = nullptr;
};

// The part that shows `control`, or null for a windowless one.
WebPart* partOf(const Control& control);

} // namespace forms::web
