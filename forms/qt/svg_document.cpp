/*
 * Sizes the device in units rather than pixels, then frames the body the engine gathered with an
 * SVG header, an escaped title and a closing tag.
 */
#include "forms/qt/svg_document.h"

#include <cmath>

#include <QIODevice>

namespace forms::detail {

SvgDocument::SvgDocument(QSize size, double units, QString title)
    : ScreenResolutionDevice(
          QSize(static_cast<int>(std::lround(size.width() * units)), static_cast<int>(std::lround(size.height() * units))))
    , size_(size)
    , title_(std::move(title))
{
}

bool SvgDocument::write(QIODevice& out) const
{
    const QByteArray w = QByteArray::number(size_.width()), h = QByteArray::number(size_.height());
    QByteArray head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + QByteArray::number(metric(PdmWidth)) + ' ' +
        QByteArray::number(metric(PdmHeight)) + "\">\n<title>" + title_.toHtmlEscaped().toUtf8() + "</title>\n";
    // The three parts go out in order, and the first short write stops the rest, leaving what went
    // before it in the device; 7 is the length of the closing line.
    return out.write(head) == head.size() && out.write(engine_.body()) == engine_.body().size() && out.write("</svg>\n") == 7;
}

} // namespace forms::detail
