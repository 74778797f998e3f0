#pragma once
#include "forms/control.h"

namespace forms {

// A rectangle, square, oval or circle painted by its container. A square or circle
// takes the shorter side of its box and stands centred in it.
class Shape : public Windowless {
public:
    enum Kind { Rectangle = 0, Square = 1, Oval = 2, Circle = 3 };

    Shape(Container* container, const Row& row);

    int shape() const { return shape_; }
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    int backStyle() const { return backStyle_; }
    Color fillColor() const { return fillColor_; }
    int fillStyle() const { return fillStyle_; }
    Color borderColor() const { return borderColor_; }
    int borderStyle() const { return borderStyle_; }
    int borderWidth() const { return borderWidth_; }

    void paint(detail::Painter& painter) const override;
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

private:
    Shape(const Shape& original, const std::string& name);

    int shape_ = Rectangle;
    Color backColor_ = SystemColor::WindowBackground;
    int backStyle_ = 0;
    Color fillColor_ = Color(0x000000);
    int fillStyle_ = 1;
    Color borderColor_ = SystemColor::WindowText;
    int borderStyle_ = 1;
    int borderWidth_ = 1;
};

} // namespace forms
