#pragma once
// Private to the forms layer: a device that widgets render onto as drawing operations,
// each handed on at once to a painter on another device. A printer is such a device:
// Qt renders a widget onto a printer as one picture of pixels at the printer's
// resolution, hundreds of megabytes for a page, where through this device the page
// gets the lines, shapes and text themselves.
#include <optional>

#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>

#include "forms/qt/vector_device.h"

class QPainter;

namespace forms::detail {

class RelayPaintEngine : public QPaintEngine {
public:
    explicit RelayPaintEngine(QPainter& target);

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
    Type type() const override { return User; }

private:
    // Gives the target the clip that the painter and the system clip allow now, in
    // this device's units, and the painter's transform.
    void follow();

    QPainter& target_;
    // The target's own transform when painting began: this device's units in it.
    QTransform base_;
    QTransform transform_;
    std::optional<QPainterPath> painterClip_;
    std::optional<QPainterPath> givenClip_;
    bool clipGiven_ = false;
};

class RelayDevice : public ScreenResolutionDevice {
public:
    // `target` is active; this device is as large as its device, in its pixels.
    explicit RelayDevice(QPainter& target);

    QPaintEngine* paintEngine() const override { return &engine_; }

private:
    mutable RelayPaintEngine engine_;
};

} // namespace forms::detail
