/*
 * Keeps a lesson's drawing in an off-screen image and tells the canvas widget which area each step
 * has changed. Coordinates arrive in the surface's own scale and pass through toPixels before they
 * reach the painter. line, circle, print and cls all move one shared current position, which print
 * reads as its starting point. attachCanvas creates the image, so it has to run before anything
 * draws, clears or asks for the client size.
 */
#include "forms/surface.h"

#include <cmath>

#include <QApplication>
#include <QFontMetrics>

#include "forms/detail/canvas.h"
#include "forms/detail/fonts.h"
#include "forms/detail/native.h"
#include "forms/error.h"

namespace forms {

Surface::Surface(Container* container, const Row& row) : Container(container, row)
{
    // A row replaces only the defaults it sets. Mode and width count as unset at 0 or below, but
    // fill style only when negative, because 0 is the style that makes circle fill.
    if (row.further.scaleMode > 0) scaleMode_ = row.further.scaleMode;
    autoRedraw_ = row.further.autoRedraw;
    if (row.further.drawWidth > 0) drawWidth_ = row.further.drawWidth;
    if (row.further.fillStyle >= 0) fillStyle_ = row.further.fillStyle;
    if (row.colors.back != unset) backColor_ = row.colors.back;
    if (row.colors.fore != unset) foreColor_ = row.colors.fore;
    if (row.colors.fill != unset) fillColor_ = row.colors.fill;
}

Surface::~Surface() = default;

void Surface::attachCanvas(detail::Canvas* canvas, int clientWidth, int clientHeight)
{
    canvas_ = canvas;
    canvasNative_ = std::make_unique<detail::Native>();
    canvasNative_->widget = canvas;
    drawing_ = std::make_unique<detail::Drawing>();
    // The image holds device pixels while painters go on working in logical ones: at a ratio of 2,
    // a 200 by 100 client area gets a 400 by 200 image.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    drawing_->image = QImage(QSize(clientWidth, clientHeight) * dpr, QImage::Format_ARGB32_Premultiplied);
    drawing_->image.setDevicePixelRatio(dpr);
    // A new QImage has undefined contents, so it is cleared before the first drawing.
    drawing_->image.fill(Qt::transparent);
}

detail::Native& Surface::childHost() const { return *canvasNative_; }

int Surface::clientWidth() const { return static_cast<int>(std::lround(drawing_->image.deviceIndependentSize().width())); }
int Surface::clientHeight() const { return static_cast<int>(std::lround(drawing_->image.deviceIndependentSize().height())); }

void Surface::setScaleMode(int mode)
{
    if (mode != 1 && mode != 3) throw RuntimeError(ErrorKind::InvalidValue, "ScaleMode " + std::to_string(mode));
    scaleMode_ = mode;
}

double Surface::twipsPerUnit() const { return scaleMode_ == 3 ? twipsPerPixel : 1.0; }

void Surface::setDrawWidth(int width)
{
    if (width < 1) throw RuntimeError(ErrorKind::InvalidValue, "DrawWidth " + std::to_string(width));
    drawWidth_ = width;
}

// In mode 3 the two factors cancel and 40 units are 40 pixels; in mode 1 the units are twips and
// are divided by twipsPerPixel.
double Surface::toPixels(Single units) const { return static_cast<double>(units) * twipsPerUnit() / twipsPerPixel; }

void Surface::repaint(const detail::PixelRect& area)
{
    // A margin for pens wider than the area they were measured by.
    if (canvas_) canvas_->update(detail::toQt(area).adjusted(-3, -3, 3, 3));
}

void Surface::cls()
{
    drawing_->image.fill(Qt::transparent);
    currentX_ = 0;
    currentY_ = 0;
    if (canvas_) canvas_->update();
}

namespace {
QPen drawingPen(Color color, int width)
{
    QPen pen(detail::toQt(color));
    pen.setWidth(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}
} // namespace

void Surface::line(Single x1, Single y1, Single x2, Single y2, Color color)
{
    const QPointF a(toPixels(x1), toPixels(y1)), b(toPixels(x2), toPixels(y2));
    {
        // The block ends the painter before the canvas is asked to update.
        QPainter p(&drawing_->image);
        p.setPen(drawingPen(color, drawWidth_));
        p.drawLine(a, b);
    }
    // A line drawn leftwards or upwards gives a negative size, hence normalized. From (50, 10) to
    // (20, 10) in pixels at width 1, the area starts at (19, 9) and is 32 by 2.
    const QRect area = QRectF(a, b).normalized().toAlignedRect().adjusted(-drawWidth_, -drawWidth_, drawWidth_, drawWidth_);
    if (canvas_) canvas_->update(area);
    currentX_ = x2;
    currentY_ = y2;
}

void Surface::circle(Single x, Single y, Single radius)
{
    const QPointF centre(toPixels(x), toPixels(y));
    const double r = toPixels(radius);
    {
        QPainter p(&drawing_->image);
        p.setPen(drawingPen(foreColor_, drawWidth_));
        if (fillStyle_ == 0) p.setBrush(detail::toQt(fillColor_));
        p.drawEllipse(centre, r, r);
    }
    // Covers the pen and the rounding of the centre to a whole pixel: radius 4.2 at width 2 gives
    // 5 + 2 + 1 = 8.
    const int margin = static_cast<int>(std::ceil(r)) + drawWidth_ + 1;
    if (canvas_) canvas_->update(QRect(centre.toPoint(), QSize()).adjusted(-margin, -margin, margin, margin));
    currentX_ = x;
    currentY_ = y;
}

void Surface::print(std::string_view text)
{
    QFont font = detail::fontFor(row_.font);
    // Plain pixels, no smoothing: a text printed again at the same place over itself,
    // as the lessons do on every tick, must look the same as printed once.
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QPointF at(toPixels(currentX_), toPixels(currentY_));
    {
        QPainter p(&drawing_->image);
        p.setFont(font);
        p.setPen(detail::toQt(foreColor_));
        detail::drawText(p, at, s);
    }
    if (canvas_) canvas_->update(QRectF(at, QSizeF(detail::textWidth(font, s) + 2, metrics.height() + 2)).toAlignedRect());
    // The next line starts at the left edge, not below where this text began. The font height is
    // in pixels, so it is converted back to the surface's units.
    currentX_ = 0;
    currentY_ = static_cast<Single>(currentY_ + metrics.height() * twipsPerPixel / twipsPerUnit());
}

} // namespace forms
