/*
 * Holds a shape's look as plain values, taken from a layout row or from another shape.
 */
#include "forms/shape.h"

namespace forms {

Shape::Shape(Container* container, const Row& row) : Boxed(container, row)
{
    const Further& f = row.further;
    shape_ = f.shape.value_or(shape_);
    backStyle_ = f.backStyle.value_or(backStyle_);
    fillStyle_ = f.fillStyle.value_or(fillStyle_);
    borderStyle_ = f.borderStyle.value_or(borderStyle_);
    // An empty optional compares less than any number, so a missing width, like one of 0 or less,
    // keeps the default.
    if (f.borderWidth > 0) borderWidth_ = *f.borderWidth;
    if (row.colors.back != unset) backColor_ = row.colors.back;
    if (row.colors.fill != unset) fillColor_ = row.colors.fill;
    if (row.colors.border != unset) borderColor_ = row.colors.border;
}

// Copies the look the original has now, not the one in its row, so a back colour changed since
// then carries over.
Shape::Shape(const Shape& original, const std::string& name)
    : Boxed(original, name)
    , shape_(original.shape_)
    , backColor_(original.backColor_)
    , backStyle_(original.backStyle_)
    , fillColor_(original.fillColor_)
    , fillStyle_(original.fillStyle_)
    , borderColor_(original.borderColor_)
    , borderStyle_(original.borderStyle_)
    , borderWidth_(original.borderWidth_)
{
}

std::unique_ptr<Control> Shape::copyAs(const std::string& name) const { return std::unique_ptr<Control>(new Shape(*this, name)); }

void Shape::setBackColor(Color c)
{
    // Setting the same colour again causes no refresh.
    if (c == backColor_) return;
    backColor_ = c;
    refresh();
}

} // namespace forms
