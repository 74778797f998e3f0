/*
 * Answers Qt's questions about a device's size and resolution as a 96 dpi screen of ratio 1, and
 * works out the clip in force as a path. No value means nothing is clipped, while an empty path
 * lets nothing through.
 */
#include "forms/qt/vector_device.h"

#include <climits>
#include <cmath>

#include <QPainter>

namespace forms::detail {

int ScreenResolutionDevice::metric(PaintDeviceMetric metric) const
{
    constexpr int dpi = 96;
    switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    // At 96 dpi, 960 pixels give 254 mm.
    case PdmWidthMM: return static_cast<int>(std::lround(size_.width() * 25.4 / dpi));
    case PdmHeightMM: return static_cast<int>(std::lround(size_.height() * 25.4 / dpi));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    // Newer Qt asks for more (6.8: the ratio encoded as two halves of a double); its
    // own answers fit a device of ratio 1.
    default: break;
    }
    return QPaintDevice::metric(metric);
}

std::optional<QPainterPath> painterClip(const QPainter& painter)
{
    if (!painter.hasClipping()) return std::nullopt;
    // The painter gives its clip in logical coordinates, so it is mapped to the device's.
    return painter.deviceTransform().map(painter.clipPath());
}

std::optional<QPainterPath> withSystemClip(std::optional<QPainterPath> clip, const QRegion& system)
{
    // An empty region stands for no system clip, so intersecting with it would wrongly hide
    // everything.
    if (system.isEmpty()) return clip;
    QPainterPath area;
    area.addRegion(system);
    return clip ? clip->intersected(area) : area;
}

} // namespace forms::detail
