/*
 * Keeps a label's caption, colours and size, and mirrors its text, place and visibility into a
 * part made by the backend. Both constructors make that part before anything else uses it, and
 * later changes are passed on to it.
 */
#include "forms/label.h"

#include "forms/core/backend.h"

namespace forms {

Label::Label(Container* container, const Row& row)
    : Boxed(container, row), caption_(row.caption), autoSize_(row.further.autoSize), transparent_(row.further.transparent)
{
    if (row.colors.back != unset) backColor_ = row.colors.back;
    if (row.colors.fore != unset) foreColor_ = row.colors.fore;
    part_ = detail::makePart(*this);
    // Needs the part, which does the measuring, and comes before makeReadable() hands over the
    // rectangle.
    fitToCaption();
    makeReadable();
}

Label::Label(const Label& original, const std::string& name)
    : Boxed(original, name)
    , caption_(original.caption_)
    , backColor_(original.backColor_)
    , foreColor_(original.foreColor_)
    , autoSize_(original.autoSize_)
    , transparent_(original.transparent_)
{
    part_ = detail::makePart(*this);
    makeReadable();
}

Label::~Label() = default;

std::unique_ptr<Control> Label::copyAs(const std::string& name) const { return std::unique_ptr<Control>(new Label(*this, name)); }

void Label::makeReadable()
{
    part_->setAccessibleName(caption_);
    // Without a container the part is named but joined to no host.
    if (container()) part_->join(container()->childHost(), deviceRect());
    part_->setVisible(visible());
}

void Label::names(Windowed& control) { part_->names(control); }

void Label::geometryChanged()
{
    Windowless::geometryChanged();
    part_->place(deviceRect());
}

void Label::visibilityChanged()
{
    Windowless::visibilityChanged();
    part_->setVisible(visible());
}

void Label::setCaption(const std::string& caption)
{
    if (caption == caption_) return;
    caption_ = caption;
    // Sets the new size before the repaint and the placing below.
    fitToCaption();
    refresh();
    part_->setAccessibleName(caption_);
    part_->place(deviceRect());
}

void Label::fitToCaption()
{
    if (!autoSize_) return;
    const auto size = part_->measure(caption_, row_.font);
    // The measured pixels become twips; the left and top are left alone.
    w_ = size.width * twipsPerPixel;
    h_ = size.height * twipsPerPixel;
}

} // namespace forms
