#include "forms/qt/zoom.h"

#include <QPainter>
#include <QWidget>

#include "forms/form.h"

namespace forms::detail {

namespace {
bool vectorPassActive = false;
} // namespace

VectorPass::VectorPass() { vectorPassActive = true; }
VectorPass::~VectorPass() { vectorPassActive = false; }
bool VectorPass::active() { return vectorPassActive; }

QPoint originOf(const Container& container)
{
    if (container.container()) return {};
    const Form& form = container.form();
    return {form.originX(), form.originY()};
}

double zoomOf(const QWidget* widget)
{
    if (!widget) return 1;
    if (const auto* window = dynamic_cast<const ZoomedWindow*>(widget->window())) return window->zoom();
    return 1;
}

QRect layoutRect(const QWidget& widget, QPainter& painter)
{
    const double z = zoomOf(&widget);
    if (z == 1) return widget.rect();
    painter.scale(z, z);
    return QRect(0, 0, static_cast<int>(std::lround(widget.width() / z)), static_cast<int>(std::lround(widget.height() / z)));
}

} // namespace forms::detail
