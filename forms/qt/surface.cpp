/*
 * Keeps the drawing of a surface and shows it on a canvas. Line, circle and print each turn their
 * arguments from the surface's units into a pixel operation, which draw paints, schedules for
 * display and adds to the list. They also move the current position, which is held in units and
 * tells print where to start. The drawing exists only once attachCanvas has run, so that call must
 * come before any drawing, clearing or zoom change.
 */
#include "forms/surface.h"

#include <cmath>
#include <iterator>

#include <QApplication>
#include <QFontMetrics>

#include "forms/core/backend.h"
#include "forms/error.h"
#include "forms/form.h"
#include "forms/qt/accessible.h"
#include "forms/qt/drawing.h"
#include "forms/qt/native.h"
#include "forms/qt/surface_canvas.h"
#include "forms/qt/zoom.h"

namespace forms {

namespace {
// Taken from the end of the list, so the zoom steps must stay in ascending order.
constexpr double largestZoom = Form::zoomSteps[std::size(Form::zoomSteps) - 1];
}

Surface::Surface(Container* container, const Row& row) : Container(container, row)
{
    scaleMode_ = row.further.scaleMode.value_or(scaleMode_);
    autoRedraw_ = row.further.autoRedraw;
    // An empty optional compares less than any value, so the width is read only when the row gives
    // one above zero; otherwise the default stays.
    if (row.further.drawWidth > 0) drawWidth_ = *row.further.drawWidth;
    fillStyle_ = row.further.fillStyle.value_or(fillStyle_);
    if (row.colors.back != unset) backColor_ = row.colors.back;
    if (row.colors.fore != unset) foreColor_ = row.colors.fore;
    if (row.colors.fill != unset) fillColor_ = row.colors.fill;
}

Surface::~Surface() = default;

void Surface::attachCanvas(Canvas* canvas, int clientWidth, int clientHeight)
{
    canvas_ = canvas;
    canvasNative_ = std::make_unique<detail::Native>();
    canvasNative_->widget = canvas;
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    drawing_ = std::make_unique<detail::Drawing>();
    drawing_->back = detail::toQt(backColor_);
    drawing_->picture = canvas->picture();
    drawing_->renderAt(clientWidth_, clientHeight_, 1, qApp ? qApp->devicePixelRatio() : 1.0, largestZoom);
}

detail::NativePart& Surface::childHost() const { return *canvasNative_; }

int Surface::clientWidth() const { return clientWidth_; }
int Surface::clientHeight() const { return clientHeight_; }

void Surface::setScaleMode(ScaleMode mode)
{
    // Checked before the assignment, so a refused mode leaves the old one in force.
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

// In pixel mode the two factors cancel and 20 units are 20 pixels; in twips mode the value is
// divided by the twips in a pixel.
double Surface::toPixels(Single units) const { return static_cast<double>(units) * twipsPerUnit() / twipsPerPixel; }

void Surface::repaint(const detail::PixelRect& area)
{
    const double z = form().zoom();
    // Rounded up so that a scaled margin never falls short: 1 pixel at zoom 1.5 becomes 2.
    const int margin = static_cast<int>(std::ceil(detail::repaintMargin * z));
    if (canvas_) canvas_->update(detail::toDevice(area, z, detail::originOf(*this)).adjusted(-margin, -margin, margin, margin));
}

void Surface::zoomChanged()
{
    if (canvas_) {
        // The canvas changes first, because the picture is fetched from it again before the
        // drawing is rendered at the new zoom.
        canvas_->zoomChanged();
        drawing_->picture = canvas_->picture();
    }
    drawing_->renderAt(clientWidth_, clientHeight_, form().zoom(), qApp ? qApp->devicePixelRatio() : 1.0, largestZoom);
    if (canvas_) canvas_->update();
    Container::zoomChanged();
}

void Surface::cls()
{
    // The recorded operations go as well as the pixels, so printedTexts finds nothing from before
    // a clear.
    drawing_->ops.clear();
    drawing_->clear();
    ++clears_;
    currentX_ = 0;
    currentY_ = 0;
    if (canvas_) canvas_->update();
}

void Surface::draw(detail::DrawOp op)
{
    drawing_->paintOne(op);
    // The bounds are needed here, so the operation is moved into the list only afterwards.
    if (canvas_) canvas_->update(detail::toDevice(op.bounds(), form().zoom(), detail::originOf(*this)));
    drawing_->ops.add(std::move(op));
}

void Surface::line(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, Color color)
{
    detail::DrawOp op;
    op.kind = detail::DrawOp::Kind::Line;
    op.a = QPointF(toPixels(x1), toPixels(y1));
    op.b = QPointF(toPixels(x2), toPixels(y2));
    op.width = drawWidth_;
    op.pen = detail::toQt(color);
    draw(std::move(op));
    // Kept in the caller's units, not in pixels, as print converts it again.
    currentX_ = x2;
    currentY_ = y2;
}

void Surface::circle(Coordinate x, Coordinate y, Single radius)
{
    detail::DrawOp op;
    op.kind = detail::DrawOp::Kind::Circle;
    op.a = QPointF(toPixels(x), toPixels(y));
    op.radius = toPixels(radius);
    op.width = drawWidth_;
    op.pen = detail::toQt(foreColor_);
    op.filled = fillStyle_ == FillStyle::Solid;
    op.fill = detail::toQt(fillColor_);
    draw(std::move(op));
    currentX_ = x;
    currentY_ = y;
    // Told last, when the circle is drawn and the current position already stands at its centre.
    if (detail::Listener* listener = detail::listener()) listener->plotted(*this, x, y);
}

void Surface::print(std::string_view text)
{
    detail::DrawOp op;
    op.kind = detail::DrawOp::Kind::Text;
    op.a = QPointF(toPixels(currentX_), toPixels(currentY_));
    op.text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    op.font = row_.font;
    op.pen = detail::toQt(foreColor_);
    const int lineHeight = QFontMetrics(detail::printFont(row_.font)).height();
    draw(std::move(op));
    currentX_ = 0;
    // The line height is in pixels and is turned back into units: a height of 20 adds 20 in pixel
    // mode, and 20 times the twips in a pixel in twips mode. The next print starts at the left
    // edge, wherever this one began.
    currentY_ = static_cast<Single>(currentY_ + lineHeight * twipsPerPixel / twipsPerUnit());
}

std::vector<PrintedText> Surface::printedTexts() const
{
    std::vector<PrintedText> texts;
    drawing_->ops.forEach([&](const detail::DrawOp& op) {
        // Positions are given in layout pixels, as recorded, whatever the scale mode is now.
        if (op.kind == detail::DrawOp::Kind::Text) texts.push_back({op.text.toStdString(), op.a.x(), op.a.y()});
    });
    return texts;
}

} // namespace forms
