#include "forms/qt/svg_document.h"

#include <climits>
#include <cmath>

#include <QIODevice>

namespace forms::detail {

SvgDocument::SvgDocument(QSize size, double units, QString title) : size_(size), units_(units), title_(std::move(title)) {}

int SvgDocument::metric(PaintDeviceMetric metric) const
{
    // The painter's scale makes the units; the resolution stays a screen's, as the
    // widgets laid out their text for.
    constexpr int dpi = 96;
    switch (metric) {
    case PdmWidth: return static_cast<int>(std::lround(size_.width() * units_));
    case PdmHeight: return static_cast<int>(std::lround(size_.height() * units_));
    case PdmWidthMM: return static_cast<int>(std::lround(size_.width() * units_ * 25.4 / dpi));
    case PdmHeightMM: return static_cast<int>(std::lround(size_.height() * units_ * 25.4 / dpi));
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

bool SvgDocument::write(QIODevice& out) const
{
    const QByteArray w = QByteArray::number(size_.width()), h = QByteArray::number(size_.height());
    QByteArray head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + QByteArray::number(metric(PdmWidth)) + ' ' +
        QByteArray::number(metric(PdmHeight)) + "\">\n<title>" + title_.toHtmlEscaped().toUtf8() + "</title>\n";
    return out.write(head) == head.size() && out.write(engine_.body()) == engine_.body().size() && out.write("</svg>\n") == 7;
}

} // namespace forms::detail
