/*
 * Climbs from a widget's window through the windows owning it to the first that tells a zoom, by
 * which fonts and painters are then scaled; a shared flag marks vector passes.
 */
#include "forms/qt/zoom.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "forms/form.h"

namespace forms::detail {

namespace {
// One flag, not a count: passes must not overlap, as the first to end clears it.
bool vectorPassActive = false;
} // namespace

VectorPass::VectorPass() { vectorPassActive = true; }
VectorPass::~VectorPass() { vectorPassActive = false; }
bool VectorPass::active() { return vectorPassActive; }

double zoomOf(const QWidget* widget)
{
    // A menu or dialog that a lesson's window opened is at the lesson's zoom too.
    for (const QWidget* w = widget ? widget->window() : nullptr; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (const auto* window = dynamic_cast<const ZoomedWindow*>(w)) return window->zoom();
    return 1;
}

QFont zoomedFont(const QWidget* over)
{
    QFont font = QApplication::font();
    const double z = zoomOf(over);
    if (z == 1) return font;
    // pixelSize() is -1 for a font sized in points, so the unit in use is scaled.
    if (font.pixelSize() > 0) font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * z)));
    else font.setPointSizeF(font.pointSizeF() * z);
    return font;
}

QRect layoutRect(const QWidget& widget, QPainter& painter)
{
    const double z = zoomOf(&widget);
    if (z == 1) return widget.rect();
    painter.scale(z, z);
    // At zoom 1.5, 301 device pixels give 201.
    return QRect(0, 0, static_cast<int>(std::lround(widget.width() / z)), static_cast<int>(std::lround(widget.height() / z)));
}

} // namespace forms::detail
