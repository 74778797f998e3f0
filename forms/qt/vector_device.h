#pragma once
// Private to the forms layer: what the devices that take the widgets' painting as
// drawing operations have in common, the SVG document and the relay to a printer.
#include <optional>

#include <QPaintDevice>
#include <QPainterPath>
#include <QRegion>
#include <QSize>

class QPainter;

namespace forms::detail {

// A device `size` of its own units large at a screen's resolution, as the widgets laid
// out their text for: the painter's scale makes the units.
class ScreenResolutionDevice : public QPaintDevice {
protected:
    explicit ScreenResolutionDevice(QSize size) : size_(size) {}
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
};

// The painter's own clip in device units, if it clips. The painter keeps every clip it
// was given as one path in its present coordinates; in device units it stays right
// whatever the transform does next.
std::optional<QPainterPath> painterClip(const QPainter& painter);

// `clip` narrowed to the system clip: a widget rendered onto the device is clipped to
// its own rectangle by it, which the painter's state does not carry.
std::optional<QPainterPath> withSystemClip(std::optional<QPainterPath> clip, const QRegion& system);

} // namespace forms::detail
