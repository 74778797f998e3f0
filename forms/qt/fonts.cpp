#include "forms/qt/fonts.h"

#include <cmath>
#include <map>
#include <optional>

#include <QFontMetricsF>
#include <QStringList>

#include "forms/qt/text_layout_cache.h"

namespace forms::detail {

QFont fontFor(FontSpec requested, double zoom)
{
    if (requested.points <= 0) requested = platformDefaultFont;
    const int pixels = static_cast<int>(std::lround(requested.points * 96.0 / 72.0 * zoom));
    // A font made afresh finds its face in the font database again the first time it
    // is measured or drawn; one kept for each size and weight keeps the face it found.
    static std::map<std::pair<int, bool>, QFont> made;
    auto [it, isNew] = made.try_emplace({pixels, requested.bold});
    if (isNew) {
        QFont& font = it->second;
        font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                          QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                          QStringLiteral("TakaoPGothic")});
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(pixels);
        font.setWeight(requested.bold ? QFont::Bold : QFont::Normal);
    }
    return it->second;
}

namespace {

// The advance, in ems, of the characters whose widths the layouts rely on, as in the
// proportional gothic the layouts were measured with: blanks between numbers place
// labels under the graph's lines, and blanks between words place captions. A font in
// its place gives these characters other widths, and every label after them would
// drift. Other characters keep the advance of the font in use.
std::optional<double> layoutAdvance(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return 11.0 / 24;
    if (c == QLatin1Char(' ')) return 5.0 / 12;
    if (c == QChar(0x3000)) return 2.0 / 3; // the ideographic blank
    return std::nullopt;
}

// Lays the text out as the layout sets it: runs of characters at the font's own
// advances, and each character of the table in a place of its own width, its glyph
// centred there.
LaidOutText layOut(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    const qreal em = font.pixelSize() > 0 ? font.pixelSize() : metrics.height();
    LaidOutText out;
    qreal& x = out.width;
    qsizetype runStart = 0;
    auto endRun = [&](qsizetype end) {
        if (end > runStart) {
            QString run = text.mid(runStart, end - runStart);
            const qreal w = metrics.horizontalAdvance(run);
            out.pieces.push_back({std::move(run), x, w, w});
            x += w;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto advance = layoutAdvance(text[i]);
        if (!advance) continue;
        endRun(i);
        const QString one(text[i]);
        const qreal w = *advance * em;
        out.pieces.push_back({one, x, w, metrics.horizontalAdvance(one)});
        x += w;
        runStart = i + 1;
    }
    endRun(text.size());
    return out;
}

TextLayoutCache& layouts()
{
    static TextLayoutCache cache;
    return cache;
}

} // namespace

QFont withLayoutDigits(QFont font)
{
    const qreal em = font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
    const qreal own = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    const qreal wanted = *layoutAdvance(QLatin1Char('0')) * em;
    if (own > wanted) font.setStretch(static_cast<int>(std::floor(100 * wanted / own)));
    return font;
}

int textWidth(const QFont& font, const QString& text)
{
    return static_cast<int>(std::ceil(layouts().get(font, text, layOut).width));
}

void drawText(QPainter& painter, QPointF topLeft, const QString& text)
{
    const QFont& font = painter.font();
    const QPointF baseline = topLeft + QPointF(0, layouts().ascent(font));
    for (const LaidOutText::Piece& piece : layouts().get(font, text, layOut).pieces) {
        if (piece.text.size() == 1 && piece.text.trimmed().isEmpty()) continue; // a blank leaves only its place
        painter.drawText(baseline + QPointF(piece.x + (piece.width - piece.ownWidth) / 2, 0), piece.text);
    }
}

} // namespace forms::detail
