#pragma once
// Private to the forms layer: a paint engine that writes what is painted as SVG, made
// so that the file looks like the window in any viewer. Qt's own SVG generator of
// Debian 12 writes no clipping at all, so the captions the layouts hide behind a
// control's edge, and whatever a picture box clips, would all show; it names only
// the first family asked for, which no Debian font provides; and it sets each text as
// one string that a viewer lays out again with its own font's widths. Here every
// shape is clipped as the painter clips it, every text names the family that drew it,
// and every character of a text stands at the place Qt gave it.
#include <optional>

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QTransform>

namespace forms::detail {

class SvgPaintEngine : public QPaintEngine {
public:
    SvgPaintEngine();

    // What was painted between begin() and end(), as the body of an SVG document:
    // every coordinate in the device's units.
    const QByteArray& body() const { return body_; }

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
    Type type() const override { return SVG; }

private:
    // Opens a group clipped to what the painter and the system clip allow now, when
    // that differs from the group already open.
    void followClip();
    void writeShape(const QPainterPath& devicePath, bool fill, bool stroke);
    QByteArray fillOf(const QBrush& brush);
    QByteArray strokeOf() const;
    QString nextId(const char* kind);

    QByteArray body_;
    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    QPointF brushOrigin_;
    qreal opacity_ = 1;
    // The painter's own clip in device units, if it clips.
    std::optional<QPainterPath> painterClip_;
    // The clip of the group now open, if one is.
    std::optional<QPainterPath> openClip_;
    int ids_ = 0;
};

} // namespace forms::detail
