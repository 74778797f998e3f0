/*
 * Records what is drawn on a surface as a list of operations and passes each one on to the canvas,
 * if one is attached. Coordinates arrive in the units of the scale mode and are stored in pixels,
 * so a later change of mode leaves recorded operations where they are. The current position stays
 * in the caller's units and is where the next print starts.
 */
#include "forms/surface.h"

#include <string>
#include <utility>

#include "forms/core/backend.h"
#include "forms/core/drawing.h"
#include "forms/core/zoom.h"
#include "forms/error.h"

namespace forms {

Surface::Surface(Container* container, const Row& row) : Container(container, row), ops_(std::make_unique<detail::DrawOpList>())
{
    scaleMode_ = row.further.scaleMode.value_or(scaleMode_);
    autoRedraw_ = row.further.autoRedraw;
    if (row.further.drawWidth > 0) drawWidth_ = *row.further.drawWidth;
    fillStyle_ = row.further.fillStyle.value_or(fillStyle_);
    if (row.colors.back != unset) backColor_ = row.colors.back;
    if (row.colors.fore != unset) foreColor_ = row.colors.fore;
    if (row.colors.fill != unset) fillColor_ = row.colors.fill;
}

Surface::~Surface() = default;

// The canvas must not be null. It is told of the zoom at once, because a zoom change before this
// point found no canvas to tell.
void Surface::attachCanvas(std::unique_ptr<detail::SurfacePart> canvas, int clientWidth, int clientHeight)
{
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    canvas_ = std::move(canvas);
    canvas_->zoomChanged();
}

// Needs an attached canvas, unlike the drawing methods, which check for one.
detail::NativePart& Surface::childHost() const { return canvas_->childHost(); }

int Surface::clientWidth() const { return clientWidth_; }
int Surface::clientHeight() const { return clientHeight_; }

void Surface::setScaleMode(ScaleMode mode)
{
    // A refused mode throws before anything is stored, so the old one stays in force.
    if (mode != ScaleMode::Twips && mode != ScaleMode::Pixels)
        throw RuntimeError(ErrorKind::InvalidValue, "ScaleMode " + std::to_string(static_cast<int>(mode)));
    scaleMode_ = mode;
}

double Surface::twipsPerUnit() const { return scaleMode_ == ScaleMode::Pixels ? twipsPerPixel : 1.0; }

void Surface::setDrawWidth(int width)
{
    if (width < 1) throw RuntimeError(ErrorKind::InvalidValue, "DrawWidth " + std::to_string(width));
    drawWidth_ = width;
}

// In Pixels the two factors cancel and 10 units give 10 pixels; in Twips it takes 10 *
// twipsPerPixel units to give the same.
double Surface::toPixels(Single units) const { return static_cast<double>(units) * twipsPerUnit() / twipsPerPixel; }

void Surface::repaint(const detail::PixelRect& area)
{
    if (canvas_) canvas_->repaint(area);
}

void Surface::moved(const Windowless& child, const detail::PixelRect& before)
{
    if (canvas_) canvas_->moved(child, before);
}

namespace detail {
void SurfacePart::redrawn(const DrawOp& op) { drawn(op); }
// Repaints the old place together with the new one, so no trace of the child stays behind: from x
// 0 to x 5 at width 10, the area runs from 0 to 15.
void SurfacePart::moved(const Windowless& child, const PixelRect& before) { repaint(united(before, child.paintedArea())); }
} // namespace detail

void Surface::zoomChanged()
{
    if (canvas_) canvas_->zoomChanged();
    Container::zoomChanged();
}

void Surface::cls()
{
    ops_->clear();
    ++clears_;
    currentX_ = 0;
    currentY_ = 0;
    if (canvas_) canvas_->cleared();
}

void Surface::draw(detail::DrawOp op)
{
    // The operation is moved into the list here, so the canvas must be given the list's own last
    // entry and not op.
    const bool replaced = ops_->add(std::move(op));
    if (!canvas_) return;
    if (replaced) canvas_->redrawn(ops_->last());
    else canvas_->drawn(ops_->last());
}

void Surface::line(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, Color color)
{
    detail::DrawOp op;
    op.kind = detail::DrawOp::Kind::Line;
    op.a = {toPixels(x1), toPixels(y1)};
    op.b = {toPixels(x2), toPixels(y2)};
    op.width = drawWidth_;
    op.pen = color;
    draw(std::move(op));
    // The position moves to the line's end, in the caller's units and not in the pixels stored
    // above.
    currentX_ = x2;
    currentY_ = y2;
}

void Surface::circle(Coordinate x, Coordinate y, Single radius)
{
    detail::DrawOp op;
    op.kind = detail::DrawOp::Kind::Circle;
    op.a = {toPixels(x), toPixels(y)};
    op.radius = toPixels(radius);
    op.width = drawWidth_;
    op.pen = foreColor_;
    op.filled = fillStyle_ == FillStyle::Solid;
    op.fill = fillColor_;
    draw(std::move(op));
    currentX_ = x;
    currentY_ = y;
    // The listener hears of the centre in the caller's units, once the circle is recorded and
    // drawn.
    if (detail::Listener* listener = detail::listener()) listener->plotted(*this, x, y);
}

void Surface::print(std::string_view text)
{
    detail::DrawOp op;
    op.kind = detail::DrawOp::Kind::Text;
    op.a = {toPixels(currentX_), toPixels(currentY_)};
    op.text = std::string(text);
    op.font = row_.font;
    op.pen = foreColor_;
    // The canvas measures the line in pixels; with none attached the height is 0 and the next
    // print starts at the same y.
    const int lineHeight = canvas_ ? canvas_->lineHeight(row_.font) : 0;
    draw(std::move(op));
    currentX_ = 0;
    // Turns the pixel height back into units: a line of 16 pixels adds 16 in Pixels and 16 *
    // twipsPerPixel in Twips.
    currentY_ = static_cast<Single>(currentY_ + lineHeight * twipsPerPixel / twipsPerUnit());
}

std::vector<PrintedText> Surface::printedTexts() const
{
    // Positions are given in pixels, as the operations store them, whatever the scale mode.
    std::vector<PrintedText> texts;
    ops_->forEach([&](const detail::DrawOp& op) {
        if (op.kind == detail::DrawOp::Kind::Text) texts.push_back({op.text, op.a.x, op.a.y});
    });
    return texts;
}

} // namespace forms
