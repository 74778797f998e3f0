#pragma once
// Private to the forms layer: an SVG file as a device to paint on, through the forms
// layer's own SVG paint engine.
#include <QSize>
#include <QString>

#include "forms/qt/svg_paint_engine.h"
#include "forms/qt/vector_device.h"

class QIODevice;

namespace forms::detail {

class SvgDocument : public ScreenResolutionDevice {
public:
    // A picture `size` pixels large, painted in `units` device units to a pixel.
    SvgDocument(QSize size, double units, QString title);

    QPaintEngine* paintEngine() const override { return &engine_; }
    // The whole document, once painting has ended; false if it could not be written.
    bool write(QIODevice& out) const;

private:
    QSize size_;
    QString title_;
    mutable SvgPaintEngine engine_;
};

} // namespace forms::detail
