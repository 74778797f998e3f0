#pragma once
#include "forms/control.h"

namespace forms {

// A rectangle, square, oval or circle painted by its container. A square or circle
// takes the shorter side of its box and stands centred in it.
class Shape : public Boxed<Windowless> {
public:
    using enum ShapeKind;

    Shape(Container* container, const Row& row);

    ShapeKind shape() const { return shape_; }
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    BackStyle backStyle() const { return backStyle_; }
    Color fillColor() const { return fillColor_; }
    FillStyle fillStyle() const { return fillStyle_; }
    Color borderColor() const { return borderColor_; }
    BorderStyle borderStyle() const { return borderStyle_; }
    int borderWidth() const { return borderWidth_; }

    void paint(detail::Painter& painter) const override;
    detail::PixelRect paintedArea() const override { return pixelRect(); }
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

private:
    Shape(const Shape& original, const std::string& name);

    ShapeKind shape_ = Rectangle;
    Color backColor_ = SystemColor::WindowBackground;
    BackStyle backStyle_ = BackStyle::Transparent;
    Color fillColor_ = Color(0x000000);
    FillStyle fillStyle_ = FillStyle::Transparent;
    Color borderColor_ = SystemColor::WindowText;
    BorderStyle borderStyle_ = BorderStyle::Solid;
    int borderWidth_ = 1;
};

} // namespace forms
