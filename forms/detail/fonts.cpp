/*
 * Makes pixel-sized fonts from point sizes, and measures and draws text in them. Both text
 * functions cut the text at U+3000 and space that blank by the font's pixel size, so its width is
 * the same whichever family is found.
 */
#include "forms/detail/fonts.h"

#include <cmath>

#include <QFontMetricsF>
#include <QStringList>

namespace forms::detail {

QFont fontFor(FontSpec requested, double zoom)
{
    if (requested.points <= 0) requested = platformDefaultFont;
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                      QStringLiteral("TakaoPGothic")});
    font.setStyleHint(QFont::SansSerif);
    // 9 points at zoom 1.5 gives 9 * 96 / 72 * 1.5 = 18 pixels.
    font.setPixelSize(static_cast<int>(std::lround(requested.points * 96.0 / 72.0 * zoom)));
    font.setWeight(requested.bold ? QFont::Bold : QFont::Normal);
    return font;
}

namespace {
constexpr QChar ideographicBlank(0x3000);
qreal blankWidth(const QFont& font) { return font.pixelSize() * 2.0 / 3.0; }
} // namespace

int textWidth(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    qreal width = 0;
    for (const QString& run : text.split(ideographicBlank)) width += metrics.horizontalAdvance(run);
    width += text.count(ideographicBlank) * blankWidth(font);
    // Rounded up, so a box of this width does not cut a last fraction of a pixel.
    return static_cast<int>(std::ceil(width));
}

void drawText(QPainter& painter, QPointF topLeft, const QString& text)
{
    const QFontMetricsF metrics(painter.font());
    // The painter places text by its baseline, hence the ascent.
    QPointF at = topLeft + QPointF(0, metrics.ascent());
    const QStringList runs = text.split(ideographicBlank);
    for (qsizetype i = 0; i < runs.size(); ++i) {
        // Doubled blanks leave an empty run between them, so each still advances.
        if (i > 0) at.rx() += blankWidth(painter.font());
        painter.drawText(at, runs[i]);
        at.rx() += metrics.horizontalAdvance(runs[i]);
    }
}

} // namespace forms::detail
