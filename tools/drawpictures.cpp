// drawpictures OUTDIR
//
// Paints the two pictures of the free-fall lesson window and writes them as
// OUTDIR/tower.jpg and OUTDIR/observer.jpg, and at two and three times the
// resolution beside them (tower@2x.jpg, tower@3x.jpg, observer@2x.jpg,
// observer@3x.jpg) for a zoomed window. The pictures are drawn from code
// rather than kept only as binaries so that anyone can change them and get
// the same picture back: nothing here is random, and the one place that wants
// some irregularity (the scribbled clouds) uses a fixed-seed generator of our
// own instead of <random>, whose distributions differ between libraries.
//
// Only shapes are drawn, no text, so QImage and QPainter work without any
// QGuiApplication.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

namespace {

const QColor kOutline(0x3a, 0x2e, 0x2e);
const QColor kGround(0x8b, 0x1a, 0x1a);
const QColor kGroundEdge(0x5e, 0x10, 0x10);
const QColor kCloud(0x8e, 0xc8, 0xf0);
const QColor kStone(0xa0, 0xa0, 0xa0);
const QColor kStoneShade(0x8c, 0x8c, 0x8c);
const QColor kStoneLight(0xb4, 0xb4, 0xb4);
const QColor kStoreyLine(0x40, 0x40, 0x40);
const QColor kArch(0x6e, 0x6e, 0x6e);
const QColor kSkin(0xf6, 0xcb, 0xa4);
const QColor kHair(0x14, 0x14, 0x14);
const QColor kShirt(0xf5, 0x84, 0x1f);
const QColor kTrousers(0x3b, 0x5b, 0xa5);
const QColor kShoe(0x33, 0x26, 0x26);
const QColor kLeaf(0x4c, 0xaf, 0x50);
const QColor kLeafLight(0x7c, 0xc9, 0x6f);
const QColor kLeafEdge(0x2e, 0x5e, 0x2e);
const QColor kTrunk(0x7b, 0x1e, 0x1e);

constexpr int kGroundRows = 12;
constexpr int kJpegQuality = 90;

// A small linear congruential generator. Its sequence is fixed by its starting value on
// every platform, which keeps the written files byte-for-byte repeatable.
class Jitter {
public:
    explicit Jitter(std::uint32_t seed) : state_(seed) {}

    // A value in [-1, 1).
    double next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / double(1u << 24) * 2.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// A cloud drawn the way a child colours one in: a single pen stroke that runs
// back and forth across the cloud in big overlapping loops. Each pass ends a
// little short of the ellipse `area`, by a different amount each time, so the
// cloud keeps a round but lumpy outline.
void scribbleCloud(QPainter& p, const QRectF& area, std::uint32_t seed)
{
    Jitter jitter(seed);
    const double cx = area.center().x();
    const double cy = area.center().y();
    const double rx = area.width() / 2;
    const double ry = area.height() / 2;

    const int passes = std::max(2, int(std::lround(area.height() / 10.0)));
    const double band = area.height() / passes;
    const double loop = band * 0.8; // loop radius: next passes overlap

    QPainterPath path;
    bool started = false;
    for (int i = 0; i < passes; ++i) {
        const double y = area.top() + band * (i + 0.5);
        const double dy = (y - cy) / ry;
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy)) - loop;
        if (half <= 0) continue;
        const bool rightwards = i % 2 == 0;
        const double sign = rightwards ? 1 : -1;
        const double from = cx - sign * (half + loop * 0.3 * jitter.next());
        const double to = cx + sign * (half + loop * 0.3 * jitter.next());
        const double step = loop * 0.9; // forward travel per loop
        const int turns = std::max(1, int(std::lround(std::abs(to - from) / step)));
        // Each loop gets its own size; the size eases from one loop to the
        // next so the stroke stays smooth.
        double sizeFrom = 1.0 + 0.18 * jitter.next();
        double sizeTo = 1.0 + 0.18 * jitter.next();
        constexpr int samplesPerTurn = 20;
        for (int turn = 0; turn < turns; ++turn) {
            for (int s = 0; s < samplesPerTurn || (turn == turns - 1 && s == samplesPerTurn); ++s) {
                const double u = double(s) / samplesPerTurn;
                const double t = (turn + u) / turns;
                const double size = sizeFrom + (sizeTo - sizeFrom) * (0.5 - 0.5 * std::cos(u * std::numbers::pi));
                const double angle = (turn + u) * 2 * std::numbers::pi;
                const double x = from + (to - from) * t - sign * loop * size * std::cos(angle);
                const double yy = y - loop * 0.8 * size * std::sin(angle);
                if (!started) {
                    path.moveTo(x, yy);
                    started = true;
                } else {
                    path.lineTo(x, yy);
                }
            }
            sizeFrom = sizeTo;
            sizeTo = 1.0 + 0.18 * jitter.next();
        }
    }

    QPen pen(kCloud, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void drawGround(QPainter& p, int width, int height)
{
    const QRectF strip(0, height - kGroundRows, width, kGroundRows);
    p.setPen(Qt::NoPen);
    p.setBrush(kGround);
    p.drawRect(strip);
    p.setPen(QPen(kGroundEdge, 1.5));
    p.drawLine(QPointF(0, strip.top() + 0.75), QPointF(width, strip.top() + 0.75));
}

// A row of round-topped window openings between `left` and `right`.
void drawArches(QPainter& p, double left, double right, double top, double bottom, int count)
{
    const double pitch = (right - left) / count;
    const double w = pitch * 0.55;
    p.setPen(QPen(kStoreyLine, 1.2));
    p.setBrush(kArch);
    for (int i = 0; i < count; ++i) {
        const double x = left + pitch * (i + 0.5) - w / 2;
        QPainterPath arch;
        arch.moveTo(x, bottom);
        arch.lineTo(x, top + w / 2);
        arch.arcTo(QRectF(x, top, w, w), 180, -180);
        arch.lineTo(x + w, bottom);
        arch.closeSubpath();
        p.drawPath(arch);
    }
}

// One storey of the tower: a stone band with a ledge along its top edge.
void drawStorey(QPainter& p, double left, double right, double top, double bottom, int arches)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kStone);
    p.drawRect(QRectF(left, top, right - left, bottom - top));
    // A darker strip down the right side and a lighter one down the left make
    // the round tower read as round.
    const double w = right - left;
    p.setBrush(kStoneShade);
    p.drawRect(QRectF(right - w * 0.14, top, w * 0.14, bottom - top));
    p.setBrush(kStoneLight);
    p.drawRect(QRectF(left + w * 0.06, top, w * 0.08, bottom - top));

    drawArches(p, left, right, top + 11, bottom - 5, arches);

    p.setPen(QPen(kStoreyLine, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(left, top), QPointF(left, bottom));
    p.drawLine(QPointF(right, top), QPointF(right, bottom));

    // The ledge sticks out a little on both sides.
    p.setPen(QPen(kStoreyLine, 1.2));
    p.setBrush(QColor(0x78, 0x78, 0x78));
    p.drawRect(QRectF(left - 3, top - 1.5, right - left + 6, 4));
}

// The child at the top of the tower, facing right with the right arm held out
// to where the ball starts. `feet` is the point midway between the feet and
// `hand` the centre of the hand.
void drawThrower(QPainter& p, QPointF feet, QPointF hand)
{
    const double x = feet.x();
    const double ground = feet.y();

    // Legs.
    p.setPen(QPen(kOutline, 6.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x - 3, ground - 17), QPointF(x - 5, ground - 2));
    p.drawLine(QPointF(x + 3, ground - 17), QPointF(x + 5, ground - 2));
    p.setPen(QPen(kTrousers, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x - 3, ground - 17), QPointF(x - 5, ground - 2));
    p.drawLine(QPointF(x + 3, ground - 17), QPointF(x + 5, ground - 2));
    // Shoes.
    p.setPen(Qt::NoPen);
    p.setBrush(kShoe);
    p.drawEllipse(QRectF(x - 9, ground - 3.5, 7, 4));
    p.drawEllipse(QRectF(x + 3, ground - 3.5, 8, 4));

    // The left arm hangs down behind the body.
    const QPointF leftShoulder(x - 5, ground - 33);
    const QPointF leftHand(x - 9, ground - 19);
    p.setPen(QPen(kOutline, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(leftShoulder, leftHand);
    p.setPen(QPen(kShirt, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(leftShoulder, leftShoulder + (leftHand - leftShoulder) * 0.6);
    p.setPen(QPen(kSkin, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(leftShoulder + (leftHand - leftShoulder) * 0.65, leftHand);

    // Body: an orange top.
    p.setPen(QPen(kOutline, 1.4));
    p.setBrush(kShirt);
    p.drawRoundedRect(QRectF(x - 8, ground - 37, 16, 22), 5, 5);

    // Head, with black hair over the top and back.
    const QPointF head(x + 1, ground - 45);
    const double r = 8.5;
    p.setBrush(kSkin);
    p.drawEllipse(head, r, r);
    QPainterPath hair;
    hair.moveTo(head + QPointF(r * 0.75, -r * 0.65));
    hair.arcTo(QRectF(head.x() - r - 0.8, head.y() - r - 1.2, 2 * r + 1.6, 2 * r + 1.6), 40, 165);
    hair.cubicTo(head + QPointF(-r * 0.4, -r * 0.1), head + QPointF(r * 0.2, -r * 0.9), head + QPointF(r * 0.75, -r * 0.65));
    p.setBrush(kHair);
    p.setPen(QPen(kHair, 1));
    p.drawPath(hair);
    // Face: an eye and a smile, on the right because the child faces right.
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawEllipse(head + QPointF(3.8, -0.5), 1.2, 1.4);
    p.setPen(QPen(kOutline, 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(head.x() + 1.5, head.y() + 1, 6, 4), 200 * 16, 130 * 16);

    // The right arm stretched out towards the ball: sleeve, then bare arm.
    const QPointF shoulder(x + 5, ground - 33);
    const QPointF elbowish = shoulder + (hand - shoulder) * 0.4;
    p.setPen(QPen(kOutline, 6.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(shoulder, hand);
    p.setPen(QPen(kShirt, 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(shoulder, elbowish);
    p.setPen(QPen(kSkin, 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(elbowish + (hand - shoulder) * 0.05, hand);
    // An open hand.
    p.setPen(QPen(kOutline, 1.1));
    p.setBrush(kSkin);
    p.drawEllipse(hand + QPointF(1, 0), 3.4, 3.0);
}

// The tower picture. The tower is drawn upright and then leaned by a shear
// that keeps its storey lines level and its foot where it stands.
QImage drawTower(int scale)
{
    constexpr int width = 253;
    constexpr int height = 414;
    constexpr double foot = height - kGroundRows + 2; // hidden under the ground strip
    constexpr double lean = 0.17;                     // sideways shift per pixel of height

    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (scale != 1) p.scale(scale, scale);

    scribbleCloud(p, QRectF(6, 14, 92, 40), 11);
    scribbleCloud(p, QRectF(136, 6, 100, 20), 23);

    const auto shear = [&](double x, double y) { return QPointF(x + lean * (foot - y), y); };

    p.save();
    p.setTransform(QTransform(1, 0, -lean, 1, lean * foot, 0), true);

    // The main body: six storeys, the ground floor a little taller.
    const double bodyLeft = 44;
    const double bodyRight = 186;
    const double bodyTop = 130;
    const int storeys = 6;
    const double storeyHeight = (foot - bodyTop) / storeys;
    for (int i = 0; i < storeys; ++i) {
        const double top = bodyTop + i * storeyHeight;
        drawStorey(p, bodyLeft, bodyRight, top, top + storeyHeight, 5);
    }
    // A door on the ground floor.
    p.setPen(QPen(kStoreyLine, 1.3));
    p.setBrush(QColor(0x5a, 0x3a, 0x2a));
    QPainterPath door;
    const double doorLeft = 104;
    const double doorWidth = 22;
    door.moveTo(doorLeft, foot);
    door.lineTo(doorLeft, foot - 22);
    door.arcTo(QRectF(doorLeft, foot - 22 - doorWidth / 2, doorWidth, doorWidth), 180, -180);
    door.lineTo(doorLeft + doorWidth, foot);
    door.closeSubpath();
    p.drawPath(door);

    // The narrower top storey, where the bells would hang.
    const double topLeft = 72;
    const double topRight = 164;
    const double roof = 78;
    drawStorey(p, topLeft, topRight, roof, bodyTop - 2, 4);
    p.restore();

    // The child stands near the right end of the roof. Its hand ends a couple
    // of pixels before x 247, which is close to where the ball hangs, just
    // beyond the right edge of the picture as the window shows it.
    const QPointF roofRight = shear(topRight, roof);
    drawThrower(p, QPointF(roofRight.x() - 16, roof - 1.5), QPointF(240.5, 54));

    drawGround(p, width, height);
    p.end();
    return image;
}

// The child on the ground, looking up with a hand shading the eyes.
void drawWatcher(QPainter& p, QPointF feet)
{
    const double x = feet.x();
    const double ground = feet.y();

    // Legs and shoes.
    p.setPen(QPen(kOutline, 6.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x - 3, ground - 17), QPointF(x - 4, ground - 2));
    p.drawLine(QPointF(x + 3, ground - 17), QPointF(x + 4, ground - 2));
    p.setPen(QPen(kTrousers, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x - 3, ground - 17), QPointF(x - 4, ground - 2));
    p.drawLine(QPointF(x + 3, ground - 17), QPointF(x + 4, ground - 2));
    p.setPen(Qt::NoPen);
    p.setBrush(kShoe);
    p.drawEllipse(QRectF(x - 8, ground - 3.5, 7, 4));
    p.drawEllipse(QRectF(x + 2, ground - 3.5, 8, 4));

    // The left arm hangs down.
    const QPointF leftShoulder(x - 5, ground - 33);
    const QPointF leftHand(x - 10, ground - 19);
    p.setPen(QPen(kOutline, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(leftShoulder, leftHand);
    p.setPen(QPen(kShirt, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(leftShoulder, leftShoulder + (leftHand - leftShoulder) * 0.6);
    p.setPen(QPen(kSkin, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(leftShoulder + (leftHand - leftShoulder) * 0.65, leftHand);

    // Body.
    p.setPen(QPen(kOutline, 1.4));
    p.setBrush(kShirt);
    p.drawRoundedRect(QRectF(x - 8, ground - 37, 16, 22), 5, 5);

    // The head is tipped back, so the face turns up and to the right and the
    // hair sits at the back, low on the left.
    const QPointF head(x, ground - 45);
    const double r = 8.5;
    p.save();
    p.translate(head);
    p.rotate(-35);
    p.setPen(QPen(kOutline, 1.4));
    p.setBrush(kSkin);
    p.drawEllipse(QPointF(0, 0), r, r);
    QPainterPath hair;
    hair.moveTo(r * 0.75, -r * 0.65);
    hair.arcTo(QRectF(-r - 0.8, -r - 1.2, 2 * r + 1.6, 2 * r + 1.6), 40, 165);
    hair.cubicTo(QPointF(-r * 0.4, -r * 0.1), QPointF(r * 0.2, -r * 0.9), QPointF(r * 0.75, -r * 0.65));
    p.setPen(QPen(kHair, 1));
    p.setBrush(kHair);
    p.drawPath(hair);
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawEllipse(QPointF(3.8, -0.5), 1.2, 1.4);
    p.setPen(QPen(kOutline, 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(1.5, 1.5, 6, 4), 200 * 16, 130 * 16);
    p.restore();

    // The right arm bends up in front of the face so the hand lies flat
    // across the brow, like the peak of a cap. The elbow stays well out in
    // front so the forearm does not cover the face.
    const QPointF shoulder(x + 5, ground - 33);
    const QPointF elbow(x + 18, ground - 40);
    const QTransform tilt = QTransform().translate(head.x(), head.y()).rotate(-35);
    const QPointF brow = tilt.map(QPointF(r * 0.8, -r * 0.5));
    const QPointF facing = tilt.map(QPointF(1, 0)) - tilt.map(QPointF(0, 0));
    const QPointF wrist = brow + facing * 8;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(shoulder, elbow);
    p.drawLine(elbow, wrist);
    p.setPen(QPen(kShirt, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(shoulder, elbow);
    p.setPen(QPen(kSkin, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(elbow + (wrist - elbow) * 0.12, wrist);
    p.save();
    p.setTransform(tilt, true);
    p.setPen(QPen(kOutline, 1.1));
    p.setBrush(kSkin);
    p.drawRoundedRect(QRectF(r * 0.8 - 1.5, -r * 0.5 - 2.2, 10.5, 4.4), 2, 2);
    p.restore();
}

void drawTree(QPainter& p, QPointF crown, double radius, double groundY, double trunkWidth)
{
    const QRectF trunk(crown.x() - trunkWidth / 2, crown.y(), trunkWidth, groundY - crown.y());
    p.setPen(QPen(kOutline, 1.4));
    p.setBrush(kTrunk);
    p.drawRect(trunk);

    p.setPen(QPen(kLeafEdge, 1.6));
    p.setBrush(kLeaf);
    p.drawEllipse(crown, radius, radius);
    // A soft highlight at the upper left keeps the crown from looking flat.
    p.setPen(Qt::NoPen);
    p.setBrush(kLeafLight);
    p.drawEllipse(crown + QPointF(-radius * 0.32, -radius * 0.32), radius * 0.38, radius * 0.32);
}

// The observer picture: clouds high up, open sky, and on the ground a child
// watching for the ball with two trees beside.
QImage drawObserver(int scale)
{
    constexpr int width = 183;
    constexpr int height = 415;
    constexpr double ground = height - kGroundRows;

    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (scale != 1) p.scale(scale, scale);

    // The window shows only the left 176 columns, so the clouds stop short of
    // the right edge of the picture.
    scribbleCloud(p, QRectF(4, 10, 82, 38), 31);
    scribbleCloud(p, QRectF(74, 12, 96, 36), 37);
    scribbleCloud(p, QRectF(20, 42, 96, 38), 41);
    scribbleCloud(p, QRectF(108, 46, 62, 30), 43);

    drawTree(p, QPointF(111, ground - 52), 22, ground + 1, 9);
    drawTree(p, QPointF(148, ground - 44), 18, ground + 1, 8);

    drawWatcher(p, QPointF(34, ground - 0.5));

    drawGround(p, width, height);
    p.end();
    return image;
}

bool writeJpeg(const QImage& image, const QString& path)
{
    if (!image.save(path, "JPEG", kJpegQuality)) {
        std::fprintf(stderr, "drawpictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists()) {
        std::fprintf(stderr, "drawpictures: no such directory: %s\n", argv[1]);
        return 1;
    }
    // The pictures at their own size, and twice and three times as many pixels for a
    // window that is zoomed in or full screen, where they are drawn again, not enlarged.
    bool ok = true;
    for (int scale : {1, 2, 3}) {
        const QString suffix = scale == 1 ? QStringLiteral(".jpg") : QStringLiteral("@%1x.jpg").arg(scale);
        ok = writeJpeg(drawTower(scale), out.filePath(QStringLiteral("tower") + suffix)) && ok;
        ok = writeJpeg(drawObserver(scale), out.filePath(QStringLiteral("observer") + suffix)) && ok;
    }
    return ok ? 0 : 1;
}
