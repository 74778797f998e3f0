/*
 * Turns a painter's calls into SVG elements appended to body_, with coordinates already mapped to
 * the device. updateState keeps copies of the transform, pen, brush, opacity and clip, and writes
 * nothing; the draw calls read those copies. Paths and polygons meet in writeShape, pixmaps are
 * drawn as images, and text places its characters one by one. Before an element is written,
 * followClip makes the open group match the clip in force, and clips and gradients put their
 * definitions into body_ ahead of the element that refers to them. begin empties the body and end
 * closes the last group, so the body is complete only after end.
 */
#include "forms/qt/svg_paint_engine.h"

#include <cmath>

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGradient>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextItem>

#include "forms/qt/vector_device.h"

namespace forms::detail {

namespace {

QByteArray num(qreal v)
{
    // Tiny remainders of rounding, such as 6e-17 for a sine of zero, become a plain 0; other
    // values keep eight significant digits, so 1234.56789 is written 1234.5679.
    if (std::abs(v) < 1e-9) return "0";
    return QByteArray::number(v, 'g', 8);
}

// The name leaves out alpha, which callers write in a separate opacity attribute.
QByteArray colour(const QColor& c) { return c.name(QColor::HexRgb).toLatin1(); }

QByteArray escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

QByteArray matrix(const QTransform& t)
{
    return "matrix(" + num(t.m11()) + ' ' + num(t.m12()) + ' ' + num(t.m21()) + ' ' + num(t.m22()) + ' ' + num(t.dx()) + ' ' +
           num(t.dy()) + ')';
}

// A path's outline in SVG's path language. A figure that ends where it began is closed,
// so that its corners are joined as Qt joins them rather than capped.
QByteArray pathData(const QPainterPath& path)
{
    QByteArray d;
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += 'M' + num(e.x) + ' ' + num(e.y);
            start = e;
            break;
        case QPainterPath::LineToElement: d += 'L' + num(e.x) + ' ' + num(e.y); break;
        case QPainterPath::CurveToElement: {
            // Qt stores a curve as three elements: the first control point, the second, and the
            // end. Stepping i by 2 leaves it on the end point, which the test for a closed figure
            // below reads: a curve at index 1 of a path of four elements leaves i at 3, the last.
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            d += 'C' + num(e.x) + ' ' + num(e.y) + ' ' + num(c2.x) + ' ' + num(c2.y) + ' ' + num(end.x) + ' ' + num(end.y);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement: break;
        }
        const bool figureEnds = i + 1 == path.elementCount() || path.elementAt(i + 1).type == QPainterPath::MoveToElement;
        // A lone move is left open: it ends where it began, yet has no outline to close.
        if (figureEnds && e.type != QPainterPath::MoveToElement && QPointF(path.elementAt(i)) == start) d += 'Z';
    }
    return d;
}

// How much the transform enlarges a length, for pens and fonts: the painters here only
// scale evenly and move.
qreal scaleOf(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }

} // namespace

// PrimitiveTransform has QPainter hand over shapes in logical coordinates, so each draw call must
// apply transform_ itself.
SvgPaintEngine::SvgPaintEngine()
    : QPaintEngine(PrimitiveTransform | PixmapTransform | LinearGradientFill | RadialGradientFill | PainterPaths | AlphaBlend |
                   ConstantOpacity | Antialiasing | ObjectBoundingModeGradients)
{
}

bool SvgPaintEngine::begin(QPaintDevice*)
{
    // Ids restart along with the body they name things in; clips and gradients share one counter,
    // as in clip1, gradient2.
    body_.clear();
    openClip_.reset();
    painterClip_.reset();
    ids_ = 0;
    setActive(true);
    return true;
}

bool SvgPaintEngine::end()
{
    // Balances the group followClip left open, which would otherwise still be open at the
    // document's closing tag.
    if (openClip_) body_ += "</g>\n";
    openClip_.reset();
    setActive(false);
    return true;
}

void SvgPaintEngine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform) transform_ = state.transform();
    if (flags & DirtyPen) pen_ = state.pen();
    if (flags & DirtyBrush) brush_ = state.brush();
    if (flags & DirtyBrushOrigin) brushOrigin_ = state.brushOrigin();
    if (flags & DirtyOpacity) opacity_ = state.opacity();
    // The clip is only noted here and its group opened at the next drawing, so clips set and
    // replaced between two drawings leave nothing in the body.
    if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) painterClip_ = painterClip(*painter());
}

// Clip groups follow one another and never nest: an unchanged clip goes on using the open group,
// and a changed one closes it before the next is defined and opened.
void SvgPaintEngine::followClip()
{
    const std::optional<QPainterPath> clip = withSystemClip(painterClip_, systemClip());
    if (clip == openClip_) return;
    if (openClip_) body_ += "</g>\n";
    // Recorded before the early return: if the old clip stayed here once clipping ended, the next
    // call would close its group a second time.
    openClip_ = clip;
    if (!clip) return;
    const QString id = nextId("clip");
    body_ += "<defs><clipPath id=\"" + id.toLatin1() + "\"><path d=\"" + pathData(*clip) + "\"/></clipPath></defs>\n";
    body_ += "<g clip-path=\"url(#" + id.toLatin1() + ")\">\n";
}

QString SvgPaintEngine::nextId(const char* kind) { return QString::fromLatin1(kind) + QString::number(++ids_); }

// Returns the fill attributes, but a gradient's definition goes into body_ at once, so a caller
// must keep its own unfinished element out of body_ until this returns.
QByteArray SvgPaintEngine::fillOf(const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush) return " fill=\"none\"";
    const QGradient* gradient = brush.gradient();
    if (!gradient || (gradient->type() != QGradient::LinearGradient && gradient->type() != QGradient::RadialGradient)) {
        const QColor c = brush.color();
        return " fill=\"" + colour(c) + "\" fill-opacity=\"" + num(c.alphaF() * opacity_) + '"';
    }
    const QString id = nextId("gradient");
    QByteArray def;
    const bool object = gradient->coordinateMode() != QGradient::LogicalMode;
    const QByteArray units = object ? "objectBoundingBox" : "userSpaceOnUse";
    // Shapes are written in device coordinates, so a gradient in logical ones takes the same way
    // there: the brush's transform, then its origin, then the painter's transform. With an origin
    // of 10 and a scale of 2, a start at x 5 lands at 30.
    const QTransform toDevice = brush.transform() * QTransform::fromTranslate(brushOrigin_.x(), brushOrigin_.y()) * transform_;
    const QByteArray spread = gradient->spread() == QGradient::ReflectSpread ? "reflect" :
                              gradient->spread() == QGradient::RepeatSpread  ? "repeat" :
                                                                               "pad";
    if (gradient->type() == QGradient::LinearGradient) {
        const auto* linear = static_cast<const QLinearGradient*>(gradient);
        def = "<linearGradient id=\"" + id.toLatin1() + "\" x1=\"" + num(linear->start().x()) + "\" y1=\"" +
              num(linear->start().y()) + "\" x2=\"" + num(linear->finalStop().x()) + "\" y2=\"" + num(linear->finalStop().y()) +
              '"';
    } else {
        const auto* radial = static_cast<const QRadialGradient*>(gradient);
        def = "<radialGradient id=\"" + id.toLatin1() + "\" cx=\"" + num(radial->center().x()) + "\" cy=\"" +
              num(radial->center().y()) + "\" r=\"" + num(radial->radius()) + "\" fx=\"" + num(radial->focalPoint().x()) +
              "\" fy=\"" + num(radial->focalPoint().y()) + '"';
    }
    def += " gradientUnits=\"" + units + "\" spreadMethod=\"" + spread + '"';
    if (!object) def += " gradientTransform=\"" + matrix(toDevice) + '"';
    def += '>';
    for (const QGradientStop& stop : gradient->stops())
        def += "<stop offset=\"" + num(stop.first) + "\" stop-color=\"" + colour(stop.second) + "\" stop-opacity=\"" +
               num(stop.second.alphaF()) + "\"/>";
    def += gradient->type() == QGradient::LinearGradient ? "</linearGradient>" : "</radialGradient>";
    body_ += "<defs>" + def + "</defs>\n";
    // The stops carry their own alpha and the painter's opacity multiplies it here: a half and a
    // half leave a quarter.
    return " fill=\"url(#" + id.toLatin1() + ")\" fill-opacity=\"" + num(opacity_) + '"';
}

QByteArray SvgPaintEngine::strokeOf() const
{
    if (pen_.style() == Qt::NoPen) return " stroke=\"none\"";
    // A cosmetic pen is as wide as a pixel of the window, which the painter's scale
    // makes of it here; any other is as wide as the painter makes it.
    const qreal logical = pen_.widthF() > 0 ? pen_.widthF() : 1;
    // The outline is already in device units, so the width must be scaled to match: 2 at a scale
    // of 1.5 becomes 3.
    const qreal width = logical * scaleOf(transform_);
    const QColor c = pen_.color();
    QByteArray s =
        " stroke=\"" + colour(c) + "\" stroke-opacity=\"" + num(c.alphaF() * opacity_) + "\" stroke-width=\"" + num(width) + '"';
    s += pen_.capStyle() == Qt::FlatCap  ? " stroke-linecap=\"butt\"" :
         pen_.capStyle() == Qt::RoundCap ? " stroke-linecap=\"round\"" :
                                           " stroke-linecap=\"square\"";
    if (pen_.joinStyle() == Qt::RoundJoin) s += " stroke-linejoin=\"round\"";
    else if (pen_.joinStyle() == Qt::BevelJoin) s += " stroke-linejoin=\"bevel\"";
    else s += " stroke-linejoin=\"miter\" stroke-miterlimit=\"" + num(pen_.miterLimit()) + '"';
    // Dashes have a unit of their own, which counts a pen thinner than 1 as 1: at a scale of 2, a
    // width of 0.5 strokes 1 wide but a dash of 4 is 8 long.
    if (pen_.style() != Qt::SolidLine) {
        // Qt counts dashes in pen widths.
        const qreal unit = std::max<qreal>(logical, 1) * scaleOf(transform_);
        QByteArray dashes;
        for (qreal d : pen_.dashPattern()) dashes += (dashes.isEmpty() ? "" : " ") + num(d * unit);
        s += " stroke-dasharray=\"" + dashes + "\" stroke-dashoffset=\"" + num(pen_.dashOffset() * unit) + '"';
    }
    return s;
}

void SvgPaintEngine::writeShape(const QPainterPath& devicePath, bool fill, bool stroke)
{
    // Tested before followClip, so that an empty path opens no group.
    if (devicePath.isEmpty()) return;
    followClip();
    if (openClip_ && !openClip_->boundingRect().intersects(devicePath.boundingRect().adjusted(-2, -2, 2, 2))) return;
    // Built apart from body_, because fillOf may append a gradient's definition there, which would
    // otherwise land inside this tag.
    QByteArray e = "<path d=\"" + pathData(devicePath) + '"';
    e += fill ? fillOf(brush_) : QByteArray(" fill=\"none\"");
    // SVG fills by the winding rule unless told otherwise, so only the other rule is written.
    if (fill && devicePath.fillRule() == Qt::OddEvenFill) e += " fill-rule=\"evenodd\"";
    e += stroke ? strokeOf() : QByteArray(" stroke=\"none\"");
    body_ += e + "/>\n";
}

void SvgPaintEngine::drawPath(const QPainterPath& path) { writeShape(transform_.map(path), true, true); }

void SvgPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    if (pointCount < 2) return;
    QPainterPath path;
    path.moveTo(points[0]);
    for (int i = 1; i < pointCount; ++i) path.lineTo(points[i]);
    // Adds a line back to the first point if the last is elsewhere, which pathData then recognises
    // as a closed figure. A polyline is neither closed here nor filled.
    if (mode != PolylineMode) path.closeSubpath();
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    writeShape(transform_.map(path), mode != PolylineMode, true);
}

void SvgPaintEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags)
{
    followClip();
    const QRectF target = transform_.mapRect(r);
    if (openClip_ && !openClip_->boundingRect().intersects(target)) return;
    // A source rectangle between pixels is widened to whole ones: 0.5 to 10.5 takes the pixels
    // from 0 to 11.
    const QImage part = sr == QRectF(image.rect()) ? image : image.copy(sr.toAlignedRect());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    part.save(&buffer, "PNG");
    // The PNG keeps the pixels of the part, whatever the size drawn; with no aspect ratio
    // preserved, a viewer stretches it to fill the target exactly.
    body_ += "<image x=\"" + num(target.x()) + "\" y=\"" + num(target.y()) + "\" width=\"" + num(target.width()) +
             "\" height=\"" + num(target.height()) + "\" preserveAspectRatio=\"none\" opacity=\"" + num(opacity_) +
             "\" xlink:href=\"data:image/png;base64," + png.toBase64() + "\"/>\n";
}

void SvgPaintEngine::drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr)
{
    drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
}

void SvgPaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem)
{
    const QString text = textItem.text();
    if (text.trimmed().isEmpty()) return;
    const QFont font = textItem.font();
    const QFontMetricsF metrics(font);
    const qreal k = scaleOf(transform_);
    const QPointF origin = transform_.map(p);
    followClip();
    // The origin lies on the baseline, so the box starts one ascent above it. The metrics are in
    // the font's own units, hence k on each length.
    const QRectF bounds(origin.x(), origin.y() - metrics.ascent() * k, metrics.horizontalAdvance(text) * k, metrics.height() * k);
    // A caption the control's edge hides, as the layouts hide some, is left out whole.
    if (openClip_ && !openClip_->boundingRect().intersects(bounds)) return;

    // The family that drew it first, then those asked for, so that a viewer with the
    // same fonts draws the same glyphs and one without them picks a Japanese gothic.
    QStringList families{QFontInfo(font).family()};
    for (const QString& f : font.families())
        if (!families.contains(f)) families << f;
    QByteArray familyList;
    for (const QString& f : families) familyList += "'" + escaped(f) + "', ";
    familyList += "sans-serif";
    // A font set in points reports a pixel size of -1, and its line height stands in.
    const qreal size = (font.pixelSize() > 0 ? font.pixelSize() : metrics.height()) * k;
    // A narrowed font is drawn by Qt as its glyphs squeezed across; so it is here.
    const int stretch = font.stretch();
    const qreal across = stretch > 0 && stretch != 100 ? stretch / 100.0 : 1.0;

    QByteArray e = "<text xml:space=\"preserve\" font-family=\"" + familyList + "\" font-size=\"" + num(size) +
                   "\" font-weight=\"" + QByteArray::number(font.weight()) + '"';
    if (font.italic()) e += " font-style=\"italic\"";
    const QColor c = pen_.color();
    e += " fill=\"" + colour(c) + "\" fill-opacity=\"" + num(c.alphaF() * opacity_) + '"';
    // Only the squeeze and the position go into the transform, as the font size already includes
    // k. Qt draws text with the pen, so the fill above is the pen's colour.
    e += " transform=\"" + matrix(QTransform(across, 0, 0, 1, origin.x(), origin.y())) + "\">";
    // Each character where Qt put it: a viewer's own layout of the string would use
    // its font's widths and its own spacing of full-width digits.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character in two units and must stay whole; the step at the
        // loop's end passes over its second half.
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, width);
        // The advance already includes the font's stretch, and the transform will squeeze x again,
        // so it is divided out first: an advance of 10 with k 2 and a stretch of 50 is written as
        // 40 and lands at 20. Blanks get no element, but still count in the advance of what
        // follows.
        if (!one.trimmed().isEmpty())
            e += "<tspan x=\"" + num(metrics.horizontalAdvance(text.left(i)) * k / across) + "\" y=\"0\">" + escaped(one) +
                 "</tspan>";
        i += width - 1;
    }
    body_ += e + "</text>\n";
}

} // namespace forms::detail
