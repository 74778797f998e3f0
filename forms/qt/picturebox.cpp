#include "forms/picturebox.h"

#include <cmath>

#include <QImage>
#include <QPaintEvent>

#include "forms/form.h"
#include "forms/qt/accessible.h"
#include "forms/qt/native.h"
#include "forms/qt/surface_canvas.h"
#include "forms/qt/zoom.h"

namespace forms {

namespace {

// The sunken border of a picture box, two pixels wide.
class BorderWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = detail::layoutRect(*this, p);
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
    auto native = std::make_unique<detail::Native>();
    const auto r = pixelRect();
    const int inset = border_ ? borderPixels : 0;
    QWidget* outer = border_ ? new BorderWidget : nullptr;
    auto* canvas = new Canvas(*this, outer);
    if (outer) canvas->setGeometry(inset, inset, r.w - 2 * inset, r.h - 2 * inset);
    if (!row_.further.picture.empty()) {
        const QString path = QStringLiteral(":/pictures/") +
                             QString::fromUtf8(row_.further.picture.data(), static_cast<qsizetype>(row_.further.picture.size()));
        canvas->setPicture(path);
    }
    // A box is a picture, or a surface drawn on; the lesson's reader guide names it,
    // since its control name means nothing to a pupil.
    native->widget = outer ? outer : canvas;
    detail::setAccessibleRole(native->widget, row_.further.picture.empty() ? QAccessible::Canvas : QAccessible::Graphic);
    // A box the layout puts in the tab order takes the keyboard focus like any other
    // control there. Keys do nothing in it, so a lesson that opens with its focus on a
    // picture cannot be ended, or started, by a stray key press.
    if (row_.further.tab >= 0) native->widget->setFocusPolicy(Qt::StrongFocus);
    attachCanvas(canvas, r.w - 2 * inset, r.h - 2 * inset);
    attach(std::move(native));
}

void PictureBox::zoomChanged()
{
    Surface::zoomChanged();
    if (!border_) return;
    const int inset = static_cast<int>(std::lround(borderPixels * form().zoom()));
    const QRect outer = detail::toQt(deviceRect());
    canvas().setGeometry(inset, inset, outer.width() - 2 * inset, outer.height() - 2 * inset);
}

} // namespace forms
