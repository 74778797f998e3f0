#pragma once
// Private to the forms layer: texts already laid out, kept for each font.
#include <cstddef>
#include <utility>
#include <vector>

#include <QFont>
#include <QHash>
#include <QString>

namespace forms::detail {

// One line of text as the layout sets it: the pieces drawn one by one, each with the
// x where its place starts, the width of that place, and the advance of its own
// glyphs, which are centred in the place.
struct LaidOutText {
    struct Piece {
        QString text;
        qreal x = 0;
        qreal width = 0;
        qreal ownWidth = 0;
    };
    std::vector<Piece> pieces;
    qreal width = 0;
};

// Measuring a text shapes it, and a text split at its digits and blanks is shaped a
// piece at a time, which costs far more than drawing it. The lessons measure and
// paint the same few texts again and again (a label on every repaint, a printed line
// on every tick), so each font keeps the texts it has laid out, and its ascent.
// Fonts are compared as Qt compares them, by what they ask for; a lesson uses a few,
// so they are looked up in a short list, the last one found first. Each font keeps a
// bounded number of texts: past that its table starts again, so that a lesson printing
// ever new numbers does not grow it. Used from the GUI thread, as all painting here is.
class TextLayoutCache {
public:
    using Measure = LaidOutText (*)(const QFont&, const QString&);

    const LaidOutText& get(const QFont& font, const QString& text, Measure measure);
    qreal ascent(const QFont& font);

private:
    struct PerFont {
        qreal ascent = -1;
        QHash<QString, LaidOutText> texts;
    };
    static constexpr qsizetype textsPerFont = 1024;

    PerFont& entry(const QFont& font);

    std::vector<std::pair<QFont, PerFont>> fonts_;
    std::size_t last_ = 0;
};

} // namespace forms::detail
