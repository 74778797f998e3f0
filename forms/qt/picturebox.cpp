// The Qt backend's parts of a picture box: its border and the canvas inside it.
#include "forms/picturebox.h"

#include <QPaintEvent>

#include "forms/qt/accessible.h"
#include "forms/qt/native.h"
#include "forms/qt/surface_canvas.h"
#include "forms/qt/zoom.h"

namespace forms::detail {

namespace {

// The sunken border of a picture box, two pixels wide.
class BorderWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = layoutRect(*this, p);
        // Unscaled, a line of the pen's one pixel between whole pixels covers the
        // pixels of the rectangle between its ends, which filling paints for a fraction
        // of what Qt's stroking costs; a box too small for its inner edge keeps the pen.
        const bool filled = p.worldTransform().isIdentity() && r.width() > 2 && r.height() > 2;
        auto line = [&](QPoint from, QPoint to, const QColor& colour) {
            if (filled) {
                p.fillRect(QRect(from, to).normalized(), colour);
                return;
            }
            p.setPen(colour);
            p.drawLine(from, to);
        };
        const QColor outerTopLeft(0xA0, 0xA0, 0xA0), outerBottomRight(0xFF, 0xFF, 0xFF);
        const QColor innerTopLeft(0x69, 0x69, 0x69), innerBottomRight(0xE3, 0xE3, 0xE3);
        line(r.topLeft(), r.topRight(), outerTopLeft);
        line(r.topLeft(), r.bottomLeft(), outerTopLeft);
        line(r.bottomLeft(), r.bottomRight(), outerBottomRight);
        line(r.topRight(), r.bottomRight(), outerBottomRight);
        line(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1), innerTopLeft);
        line(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1), innerTopLeft);
        line(r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1), innerBottomRight);
        line(r.topRight() + QPoint(-1, 1), r.bottomRight() + QPoint(-1, -1), innerBottomRight);
    }
};

constexpr int borderPixels = 2;

} // namespace

PictureBoxParts makeParts(PictureBox& box, const Row& row)
{
    auto native = std::make_unique<Native>();
    QWidget* outer = box.hasBorder() ? new BorderWidget : nullptr;
    auto* canvas = new SurfaceCanvas(box, outer);
    if (!row.further.picture.empty()) {
        const QString path = QStringLiteral(":/pictures/") +
                             QString::fromUtf8(row.further.picture.data(), static_cast<qsizetype>(row.further.picture.size()));
        canvas->setPicture(path);
    }
    // A box is a picture, or a surface drawn on; the lesson's reader guide names it,
    // since its control name means nothing to a pupil.
    native->widget = outer ? outer : canvas;
    setAccessibleRole(native->widget, row.further.picture.empty() ? QAccessible::Canvas : QAccessible::Graphic);
    // A box the layout puts in the tab order takes the keyboard focus like any other
    // control there. Keys do nothing in it, so a lesson that opens with its focus on a
    // picture cannot be ended, or started, by a stray key press.
    if (row.further.tab >= 0) native->widget->setFocusPolicy(Qt::StrongFocus);
    return {std::move(native), std::make_unique<CanvasPart>(canvas, outer ? borderPixels : 0)};
}

} // namespace forms::detail
