#pragma once
#include "forms/control.h"

namespace forms {

// A straight line between two points of its container, painted by the container.
class Line : public Windowless {
public:
    Line(Container* container, const Row& row);

    Single x1() const;
    Single y1() const;
    Single x2() const;
    Single y2() const;
    void setX1(Coordinate v);
    void setY1(Coordinate v);
    void setX2(Coordinate v);
    void setY2(Coordinate v);

    int borderWidth() const { return borderWidth_; }
    BorderStyle borderStyle() const { return borderStyle_; }
    Color borderColor() const { return borderColor_; }

    void paint(detail::Painter& painter) const override;
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

protected:
    detail::PixelRect paintedArea() const override;

private:
    Line(const Line& original, const std::string& name);
    void setEnd(double& end, Single v);

    // End points in twips, like every other geometry.
    double tx1_, ty1_, tx2_, ty2_;
    int borderWidth_ = 1;
    BorderStyle borderStyle_ = BorderStyle::Solid;
    Color borderColor_ = SystemColor::WindowText;
};

} // namespace forms
