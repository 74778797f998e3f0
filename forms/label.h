#pragma once
#include <string>

#include "forms/control.h"

namespace forms {

namespace detail {
class LabelPart;
}

// A caption painted by its container; with AutoSize on it takes the size of its text.
class Label : public Boxed<Windowless> {
public:
    Label(Container* container, const Row& row);
    ~Label() override;

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    Color backColor() const { return backColor_; }
    Color foreColor() const { return foreColor_; }
    bool autoSize() const { return autoSize_; }

    // Tells screen readers that this label names `control`, as a label beside a list
    // or box does for the pupil.
    void names(Windowed& control);

    void paint(detail::Painter& painter) const override;
    detail::PixelRect paintedArea() const override { return pixelRect(); }
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

private:
    Label(const Label& original, const std::string& name);
    void fitToCaption();
    void makeReadable();
    void geometryChanged() override;
    void zoomChanged() override { geometryChanged(); }
    void visibilityChanged() override;

    std::string caption_;
    Color backColor_ = SystemColor::ButtonFace;
    Color foreColor_ = SystemColor::WindowText;
    bool autoSize_ = false;
    bool transparent_ = false;
    // A label is painted by its container, so screen readers would never see it. Its
    // part, an empty click-through stand-in over the same place, carries its caption
    // for them and announces every change of it.
    std::unique_ptr<detail::LabelPart> part_;
};

} // namespace forms
