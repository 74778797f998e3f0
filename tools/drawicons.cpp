// drawicons OUTDIR NAME=ID...
//
// Draws the desktop icon of each lesson named, NAME being the lesson and ID its
// desktop ID (both from lessons.txt), and writes for each
//   OUTDIR/ID-48.png, OUTDIR/ID-64.png, OUTDIR/ID-256.png   (square PNGs)
//   OUTDIR/ID.svg                                          (scalable)
// The install rules copy them into the hicolor icon theme under ID.png and
// ID.svg. A lesson that has no drawing of its own below yet gets a plain one, so
// that a new lesson is packaged whole from its first build.
//
// Each icon is first written down as a list of plain shapes on a 256 by 256
// grid. The PNGs are that list painted with QPainter, and the SVG is the same
// list written out as SVG elements by hand, so the two cannot drift apart and
// nothing here needs the Qt SVG module. Only shapes are drawn, no text, so
// QImage and QPainter work without any QGuiApplication.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr double kGrid = 256; // the drawing's own units, one side of the square
constexpr int kPngSizes[] = {48, 64, 256};

// The lesson windows' own colours, so the icons look like what they open.
const QColor kOutline(0x40, 0x40, 0x40);
const QColor kSky(0xd4, 0xea, 0xff);
const QColor kGround(0x8b, 0x1a, 0x1a);
const QColor kStone(0xa0, 0xa0, 0xa0);
const QColor kStoneShade(0x80, 0x80, 0x80);
const QColor kStoneLight(0xbc, 0xbc, 0xbc);
const QColor kWindow(0x50, 0x50, 0x50);
const QColor kBall(0xff, 0xff, 0x00);
const QColor kBallEdge(0x80, 0x60, 0x00);
const QColor kMarker(0x00, 0x00, 0x80);
const QColor kPaper(0xff, 0xff, 0xc0);
const QColor kGridLine(0x00, 0x80, 0x00);
const QColor kPaperEdge(0x1e, 0x4d, 0x1e);
const QColor kCurve(0xd0, 0x10, 0x10);
const QColor kTrain(0xff, 0xff, 0x00);
const QColor kTrainEdge(0x60, 0x60, 0x00);
const QColor kTrainWindow(0x30, 0x60, 0xa0);
const QColor kWheel(0x30, 0x30, 0x30);

// One shape of an icon. Strokes always have round caps and joins, which both
// QPainter and SVG can be told, so the outlines match exactly.
struct Shape {
    enum class Kind { Rect, Polygon, Circle, Line, Quad };
    Kind kind;
    std::vector<QPointF> points; // Rect: top-left, bottom-right; Circle: centre;
                                 // Line: ends; Quad: start, control, end
    double radius = 0;           // Rect: corner radius; Circle: radius
    std::optional<QColor> fill;
    std::optional<QColor> stroke;
    double width = 0;
};

using Icon = std::vector<Shape>;

Shape rect(QRectF r, double corner, std::optional<QColor> fill, std::optional<QColor> stroke = {}, double width = 0)
{
    return {Shape::Kind::Rect, {r.topLeft(), r.bottomRight()}, corner, fill, stroke, width};
}

Shape polygon(std::vector<QPointF> points, std::optional<QColor> fill, std::optional<QColor> stroke = {}, double width = 0)
{
    return {Shape::Kind::Polygon, std::move(points), 0, fill, stroke, width};
}

Shape circle(QPointF centre, double r, std::optional<QColor> fill, std::optional<QColor> stroke = {}, double width = 0)
{
    return {Shape::Kind::Circle, {centre}, r, fill, stroke, width};
}

Shape line(QPointF a, QPointF b, QColor stroke, double width)
{
    return {Shape::Kind::Line, {a, b}, 0, std::nullopt, stroke, width};
}

Shape quad(QPointF from, QPointF control, QPointF to, QColor stroke, double width)
{
    return {Shape::Kind::Quad, {from, control, to}, 0, std::nullopt, stroke, width};
}

// The rounded tile both icons stand on, leaving a small margin all round.
const QRectF kTile(12, 12, 232, 232);
constexpr double kTileCorner = 22;

// Free fall: a leaning tower on the left, and on the right the ball near the
// ground under the markers it left at 1, 2 and 3 seconds after starting level
// with the roof. The markers fall as t² like in the lesson, so their gaps grow
// as the ball speeds up. (A marker at 0 seconds would run into the one at 1
// at 48 pixels, so there is none.)
Icon ballDropIcon()
{
    Icon icon;
    icon.push_back(rect(kTile, kTileCorner, kSky));

    // The tower is laid out upright and then leaned to the right by a shear
    // about its foot, which keeps its storey lines level.
    constexpr double foot = 206;
    constexpr double lean = 0.22;
    const auto leaned = [&](double x, double y) { return QPointF(x + lean * (foot - y), y); };
    const auto block = [&](double left, double top, double right, double bottom) {
        return std::vector<QPointF>{leaned(left, top), leaned(right, top), leaned(right, bottom), leaned(left, bottom)};
    };
    // One band of stone with a light strip down the left and a shaded one
    // down the right, so the round tower reads as round, and a row of windows.
    const auto storey = [&](double left, double top, double right, double bottom, int windows) {
        const double w = right - left;
        icon.push_back(polygon(block(left, top, right, bottom), kStone));
        icon.push_back(polygon(block(left + w * 0.08, top, left + w * 0.2, bottom), kStoneLight));
        icon.push_back(polygon(block(right - w * 0.2, top, right, bottom), kStoneShade));
        const double pitch = w / windows;
        for (int i = 0; i < windows; ++i) {
            const double cx = left + pitch * (i + 0.5);
            icon.push_back(polygon(block(cx - 5, top + 9, cx + 5, bottom - 7), kWindow));
        }
        icon.push_back(polygon(block(left, top, right, bottom), std::nullopt, kOutline, 4));
    };

    constexpr double bodyLeft = 54, bodyRight = 130, bodyTop = 80;
    constexpr int storeys = 4;
    constexpr double storeyHeight = (foot - bodyTop) / storeys;
    for (int i = 0; i < storeys; ++i)
        storey(bodyLeft, bodyTop + i * storeyHeight, bodyRight, bodyTop + (i + 1) * storeyHeight, 3);
    // The narrower top storey, then a ledge over the body and one on the roof.
    storey(66, 50, 118, bodyTop, 2);
    icon.push_back(polygon(block(bodyLeft - 6, bodyTop - 4, bodyRight + 6, bodyTop + 3), kStoneShade, kOutline, 3));
    icon.push_back(polygon(block(62, 45, 122, 51), kStoneShade, kOutline, 3));

    // The ground covers the tower's foot. A rounded rectangle gives it the
    // tile's lower corners, and a plain one squares off its top.
    constexpr double groundTop = 200;
    icon.push_back(rect(QRectF(kTile.left(), groundTop, kTile.width(), kTile.bottom() - groundTop), kTileCorner, kGround));
    icon.push_back(rect(QRectF(kTile.left(), groundTop, kTile.width(), kTileCorner + 2), 0, kGround));
    icon.push_back(
        line(QPointF(kTile.left() + 2, groundTop), QPointF(kTile.right() - 2, groundTop), QColor(0x5e, 0x10, 0x10), 3));

    // The fall: y = start + k·t², the ball at t = 4 just above the ground.
    constexpr double fallX = 184;
    constexpr double ballRadius = 20;
    constexpr double start = 40;
    constexpr double landing = groundTop - ballRadius - 3;
    constexpr double k = (landing - start) / 16;
    for (int t = 1; t <= 3; ++t) icon.push_back(circle(QPointF(fallX, start + k * t * t), 8, kMarker));
    icon.push_back(circle(QPointF(fallX, landing), ballRadius, kBall, kBallEdge, 4));

    icon.push_back(rect(kTile, kTileCorner, std::nullopt, kOutline, 4));
    return icon;
}

// Train and graph: graph paper with a dark-green grid and the train's
// distance–time curve, a parabola from the origin, marked at each time step
// as the lesson plots it, and the yellow train standing on the time axis
// below the curve.
Icon trainIcon()
{
    Icon icon;
    icon.push_back(rect(kTile, kTileCorner, kPaper));

    constexpr double cell = 32;
    constexpr double origin = 32; // x of the distance axis
    constexpr double axis = 224;  // y of the time axis
    constexpr double reach = 224; // where both axes end
    for (int i = 1; i <= 6; ++i) {
        const double at = origin + i * cell;
        icon.push_back(line(QPointF(at, kTile.top() + 10), QPointF(at, axis), kGridLine, 3));
        icon.push_back(line(QPointF(origin, axis - i * cell), QPointF(kTile.right() - 10, axis - i * cell), kGridLine, 3));
    }
    icon.push_back(line(QPointF(origin, kTile.top() + 10), QPointF(origin, axis), kPaperEdge, 6));
    icon.push_back(line(QPointF(origin, axis), QPointF(kTile.right() - 10, axis), kPaperEdge, 6));

    // y = axis - (x - origin)² / span through (origin, axis) and (reach, top).
    // A parabola is exactly a quadratic Bézier curve whose control point lies
    // on the tangent at the start, halfway across.
    constexpr double top = 32;
    constexpr double span = (reach - origin) * (reach - origin) / (axis - top);
    icon.push_back(quad(QPointF(origin, axis), QPointF((origin + reach) / 2, axis), QPointF(reach, top), kCurve, 6));
    for (int i = 0; i <= 6; ++i) {
        const double dx = i * cell;
        icon.push_back(circle(QPointF(origin + dx, axis - dx * dx / span), 8, kCurve));
    }

    // The train: a yellow carriage with a sloping front, windows and wheels.
    constexpr double left = 146, right = 236, roof = 166, bottom = 208;
    icon.push_back(
        polygon({{left, roof}, {right - 16, roof}, {right, roof + 16}, {right, bottom}, {left, bottom}}, kTrain, kTrainEdge, 5));
    for (int i = 0; i < 3; ++i) {
        const double x = left + 10 + i * 24;
        icon.push_back(rect(QRectF(x, roof + 9, 16, 14), 2, kTrainWindow));
    }
    icon.push_back(line(QPointF(left + 4, bottom - 9), QPointF(right - 4, bottom - 9), kTrainEdge, 3));
    icon.push_back(circle(QPointF(left + 20, bottom + 6), 9, kWheel));
    icon.push_back(circle(QPointF(right - 20, bottom + 6), 9, kWheel));

    icon.push_back(rect(kTile, kTileCorner, std::nullopt, kPaperEdge, 4));
    return icon;
}

// A new lesson's icon until it has one of its own: graph paper with a rising
// line, in the colours of the others.
Icon plainIcon()
{
    Icon icon;
    icon.push_back(rect(kTile, kTileCorner, kPaper));
    for (int i = 1; i <= 6; ++i) {
        const double at = 32 + i * 32;
        icon.push_back(line(QPointF(at, 40), QPointF(at, 216), kGridLine, 3));
        icon.push_back(line(QPointF(40, 224 - i * 32), QPointF(216, 224 - i * 32), kGridLine, 3));
    }
    icon.push_back(line(QPointF(48, 208), QPointF(208, 56), kCurve, 8));
    icon.push_back(circle(QPointF(48, 208), 10, kMarker));
    icon.push_back(circle(QPointF(208, 56), 10, kMarker));
    icon.push_back(rect(kTile, kTileCorner, std::nullopt, kPaperEdge, 4));
    return icon;
}

// Each lesson's own icon, by the lesson's name.
Icon iconFor(const QString& lesson)
{
    if (lesson == QLatin1String("balldrop")) return ballDropIcon();
    if (lesson == QLatin1String("train")) return trainIcon();
    std::fprintf(stderr, "drawicons: the lesson %s has no icon of its own yet; it gets the plain one\n", qPrintable(lesson));
    return plainIcon();
}

void paint(QPainter& p, const Shape& s)
{
    if (s.stroke) p.setPen(QPen(*s.stroke, s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else p.setPen(Qt::NoPen);
    p.setBrush(s.fill ? QBrush(*s.fill) : QBrush(Qt::NoBrush));
    switch (s.kind) {
    case Shape::Kind::Rect: p.drawRoundedRect(QRectF(s.points[0], s.points[1]), s.radius, s.radius); break;
    case Shape::Kind::Polygon: p.drawPolygon(QPolygonF(QList<QPointF>(s.points.begin(), s.points.end()))); break;
    case Shape::Kind::Circle: p.drawEllipse(s.points[0], s.radius, s.radius); break;
    case Shape::Kind::Line: p.drawLine(s.points[0], s.points[1]); break;
    case Shape::Kind::Quad: {
        QPainterPath path(s.points[0]);
        path.quadTo(s.points[1], s.points[2]);
        p.drawPath(path);
        break;
    }
    }
}

QImage render(const Icon& icon, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kGrid, size / kGrid);
    for (const Shape& s : icon) paint(p, s);
    p.end();
    return image;
}

// Numbers in the SVG: at most two decimals, no trailing zeros.
QString num(double v)
{
    QString s = QString::number(v, 'f', 2);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString paintAttributes(const Shape& s)
{
    QString a = QStringLiteral(" fill=\"%1\"").arg(s.fill ? s.fill->name() : QStringLiteral("none"));
    if (s.stroke)
        a += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"")
                 .arg(s.stroke->name(), num(s.width));
    return a;
}

QString svg(const Icon& icon)
{
    QString out;
    QTextStream o(&out);
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(kGrid) << "\" height=\"" << num(kGrid) << "\" viewBox=\"0 0 "
      << num(kGrid) << ' ' << num(kGrid) << "\">\n";
    for (const Shape& s : icon) {
        const auto& pt = s.points;
        switch (s.kind) {
        case Shape::Kind::Rect:
            o << "  <rect x=\"" << num(pt[0].x()) << "\" y=\"" << num(pt[0].y()) << "\" width=\"" << num(pt[1].x() - pt[0].x())
              << "\" height=\"" << num(pt[1].y() - pt[0].y()) << '"';
            if (s.radius > 0) o << " rx=\"" << num(s.radius) << "\" ry=\"" << num(s.radius) << '"';
            break;
        // clang-format off
        case Shape::Kind::Polygon: {
            o << "  <polygon points=\"";
            for (std::size_t i = 0; i < pt.size(); ++i)
                o << (i ? " " : "") << num(pt[i].x()) << ',' << num(pt[i].y());
            o << '"';
            break;
        }
        // clang-format on
        case Shape::Kind::Circle:
            o << "  <circle cx=\"" << num(pt[0].x()) << "\" cy=\"" << num(pt[0].y()) << "\" r=\"" << num(s.radius) << '"';
            break;
        case Shape::Kind::Line:
            o << "  <line x1=\"" << num(pt[0].x()) << "\" y1=\"" << num(pt[0].y()) << "\" x2=\"" << num(pt[1].x()) << "\" y2=\""
              << num(pt[1].y()) << '"';
            break;
        case Shape::Kind::Quad:
            o << "  <path d=\"M " << num(pt[0].x()) << ' ' << num(pt[0].y()) << " Q " << num(pt[1].x()) << ' ' << num(pt[1].y())
              << ' ' << num(pt[2].x()) << ' ' << num(pt[2].y()) << '"';
            break;
        }
        o << paintAttributes(s) << "/>\n";
    }
    o << "</svg>\n";
    return out;
}

bool writeIcon(const QDir& out, const QString& id, const Icon& icon)
{
    bool ok = true;
    for (const int size : kPngSizes) {
        const QString path = out.filePath(QStringLiteral("%1-%2.png").arg(id).arg(size));
        if (!render(icon, size).save(path, "PNG")) {
            std::fprintf(stderr, "drawicons: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    const QString path = out.filePath(id + QStringLiteral(".svg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(svg(icon).toUtf8()) < 0 || !file.flush()) {
        std::fprintf(stderr, "drawicons: cannot write %s\n", qPrintable(path));
        ok = false;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: drawicons OUTDIR NAME=ID...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists()) {
        std::fprintf(stderr, "drawicons: no such directory: %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        const QString pair = QString::fromLocal8Bit(argv[i]);
        const qsizetype eq = pair.indexOf(u'=');
        if (eq <= 0 || eq == pair.size() - 1) {
            std::fprintf(stderr, "drawicons: expected NAME=ID, got %s\n", argv[i]);
            return 2;
        }
        ok = writeIcon(out, pair.mid(eq + 1), iconFor(pair.left(eq))) && ok;
    }
    return ok ? 0 : 1;
}
