#include "forms/picturebox.h"

#include "forms/core/backend.h"
#include "forms/error.h"

namespace forms {

namespace {
// The sunken border of a picture box is two pixels wide on every side.
constexpr int borderPixels = 2;
} // namespace

PictureBox::PictureBox(Container* container, const Row& row) : Surface(container, row)
{
    border_ = row.further.borderStyle != BorderStyle::None;
    build();
}

// Containers are never elements of a control array in the lessons.
std::unique_ptr<Control> PictureBox::copyAs(const std::string&) const
{
    throw RuntimeError(ErrorKind::InvalidValue, "a picturebox cannot be loaded");
}

void PictureBox::build()
{
    paintedByHand_ = true;
    auto parts = detail::makeParts(*this, row_);
    const auto r = pixelRect();
    const int inset = border_ ? borderPixels : 0;
    attachCanvas(std::move(parts.canvas), r.w - 2 * inset, r.h - 2 * inset);
    attach(std::move(parts.box));
}

} // namespace forms
