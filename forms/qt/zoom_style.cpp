/*
 * Multiplies the base style's sizes by the widget's zoom, rounded to whole pixels.
 */
#include "forms/qt/zoom_style.h"

#include <cmath>

#include "forms/qt/zoom.h"

namespace forms::detail {

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    const double zoom = zoomOf(widget);
    // A null widget counts as zoom 1.
    return zoom == 1 ? base : static_cast<int>(std::lround(base * zoom));
}

} // namespace forms::detail
