#include "forms/frame.h"

#include "forms/core/backend.h"
#include "forms/error.h"

namespace forms {

Frame::Frame(Container* container, const Row& row) : Container(container, row), caption_(row.caption) { build(); }

// Containers are never elements of a control array in the lessons.
std::unique_ptr<Control> Frame::copyAs(const std::string&) const
{
    throw RuntimeError(ErrorKind::InvalidValue, "a frame cannot be loaded");
}

void Frame::build()
{
    // The border and caption are painted at the zoom's scale.
    paintedByHand_ = true;
    attach(detail::makePart(*this, row_));
}

} // namespace forms
