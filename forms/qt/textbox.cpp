#include "forms/textbox.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLineEdit>
#include <QPainter>
#include <QRawFont>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/qt/accessible.h"
#include "forms/qt/fonts.h"
#include "forms/qt/native.h"
#include "forms/qt/zoom.h"

namespace forms {

namespace {

// The edge the layouts' text boxes were sized for: a two-pixel sunken border and one
// pixel of room inside it, at the window's zoom. The toolkit's own frame and margins
// take two pixels more on each side, and cut off the first character of a long text
// such as "-10.0" in the graph's 41-pixel value label.
constexpr int borderPixels = 2, innerMargin = 1;

// The glyphs of the characters a number is written with, in one font, as the line
// edit lays them out: each has the same glyph and advance wherever it stands, which is
// checked once on every pair of them, so that a number is set out by adding advances
// instead of being shaped again. Not usable for a font that kerns or joins any pair.
struct NumberGlyphs {
    static constexpr std::u16string_view characters = u"0123456789.- ";
    bool usable = false;
    QRawFont font;
    qreal ascent = 0;    // the laid-out line's
    int ascentShift = 0; // the line's ascent, rounded, less the font's
    int lineHeight = 0;  // the font's
    std::array<quint32, characters.size()> index{};
    std::array<qreal, characters.size()> advance{};
    // Each glyph's box, from the baseline down.
    std::array<qreal, characters.size()> top{}, bottom{};
    // Where each glyph leaves ink, from its origin on the baseline.
    std::array<QRectF, characters.size()> ink{};

    // The height the line edit gives a line of this text: the font's, or that of the box
    // holding all its glyphs, if that is more. Qt measures a text by uniting its glyphs'
    // boxes, so this is found without shaping the text.
    int heightOf(const QString& text) const
    {
        qreal high = std::numeric_limits<qreal>::max(), low = std::numeric_limits<qreal>::lowest();
        for (QChar c : text) {
            const std::size_t at = characters.find(c.unicode());
            high = std::min(high, top[at]);
            low = std::max(low, bottom[at]);
        }
        return std::max(lineHeight, qRound(low - high));
    }

    explicit NumberGlyphs(const QFont& f)
    {
        QString pairs;
        for (char16_t a : characters)
            for (char16_t b : characters) {
                pairs += QChar(a);
                pairs += QChar(b);
            }
        QTextLayout layout(pairs, f);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() != 1) return;
        const QList<quint32> indexes = runs[0].glyphIndexes();
        const QList<QPointF> positions = runs[0].positions();
        if (indexes.size() != pairs.size()) return;
        // Each character's glyph and advance from its first pair, then every glyph where
        // the sum of the advances before it puts it.
        for (std::size_t c = 0; c < characters.size(); ++c) {
            const qsizetype at = static_cast<qsizetype>(2 * c * characters.size());
            index[c] = indexes[at];
            advance[c] = positions[at + 1].x() - positions[at].x();
        }
        qreal x = positions[0].x();
        for (qsizetype i = 0; i < pairs.size(); ++i) {
            const std::size_t c = characters.find(pairs[i].unicode());
            if (indexes[i] != index[c] || positions[i].x() != x || positions[i].y() != positions[0].y()) return;
            x += advance[c];
        }
        font = runs[0].rawFont();
        for (std::size_t c = 0; c < characters.size(); ++c) ink[c] = font.boundingRect(index[c]);
        const QFontMetrics metrics(f);
        lineHeight = metrics.height();
        const QFontMetricsF exact(f);
        for (std::size_t c = 0; c < characters.size(); ++c) {
            const QRectF box = exact.boundingRect(QString(QChar(characters[c])));
            top[c] = box.top();
            bottom[c] = box.bottom();
        }
        // A font whose pairs, in either order, measure other than their glyphs' boxes
        // united is not used.
        auto measured = [&](const QString& text) { return std::max(lineHeight, metrics.boundingRect(text).height()); };
        for (std::size_t a = 0; a < characters.size(); ++a)
            for (std::size_t b = a + 1; b < characters.size(); ++b) {
                const QChar first(characters[a]), second(characters[b]);
                const QString ab = QString(first) + second, ba = QString(second) + first;
                if (measured(ab) != heightOf(ab) || measured(ba) != heightOf(ba)) return;
            }
        ascent = line.ascent();
        ascentShift = qRound(line.ascent()) - metrics.ascent();
        usable = true;
    }
};

const NumberGlyphs& numberGlyphs(const QFont& font)
{
    // A lesson's boxes use a few fonts at a few zooms.
    static std::vector<std::pair<QFont, std::unique_ptr<NumberGlyphs>>> made;
    for (const auto& [f, glyphs] : made)
        if (f == font) return *glyphs;
    made.emplace_back(font, std::make_unique<NumberGlyphs>(font));
    return *made.back().second;
}

class EditWidget : public QLineEdit {
public:
    explicit EditWidget(const QString& text) : QLineEdit(text)
    {
        setFrame(false);
        setZoom(1);
        // The style's field and the edges painted here cover every pixel, so the
        // container is not painted under the box first whenever its text changes.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setZoom(double zoom)
    {
        zoom_ = zoom;
        // The line edit keeps a margin of its own of two pixels on either side, which
        // the text margins here make up to the edge above. Up and down the text stays
        // centred on the whole height: the layouts' boxes are barely taller than it.
        const int across = std::max(0, static_cast<int>(std::lround((borderPixels + innerMargin) * zoom)) - 2);
        setTextMargins(across, 0, across, 0);
        update();
    }

    // The text shown and read: the one waiting for the line edit, if there is one.
    QString shownText() const { return waiting_ ? *waiting_ : text(); }

    // A number shown in a read-only box nobody is using is painted here from glyphs
    // already laid out, and the line edit is given it only when something needs it:
    // laying it out there at every step of a run cost more than the rest of the step.
    // The line edit paints it the same way; this is for speed alone. With a screen
    // reader listening, every text goes to the line edit at once, as its changes are
    // told.
    void show(const QString& text)
    {
        if (isReadOnly() && !hasFocus() && !hasSelectedText() && !QAccessible::isActive()) {
            if (const std::optional<std::vector<Ink>> inks = quickInks(text)) {
                waiting_ = text;
                // Only where the number on the screen and the new one differ: a step of
                // a run mostly changes the last digit, and the rest stays as it is.
                if (shownInks_) update(changedInk(*shownInks_, *inks));
                else update();
                return;
            }
        }
        waiting_.reset();
        if (text != QLineEdit::text()) setText(text);
    }

    // Gives the line edit the text it shows.
    void takeWaiting()
    {
        if (!waiting_) return;
        const QString text = *std::exchange(waiting_, std::nullopt);
        if (text == QLineEdit::text()) return;
        taking_ = true;
        setText(text);
        taking_ = false;
    }
    // Whether the line edit is being given a text the program set.
    bool taking() const { return taking_; }

protected:
    void changeEvent(QEvent* event) override
    {
        // A style's own rectangles may change with it.
        if (event->type() == QEvent::StyleChange) textAreaFor_.reset();
        // A zoom gives the box a new font: its number glyphs are laid out then, not at the
        // first step of a run.
        if (event->type() == QEvent::FontChange && isReadOnly()) numberGlyphs(font());
        QLineEdit::changeEvent(event);
    }

    bool event(QEvent* event) override
    {
        // Anything but painting and being placed may read or change the text: a click,
        // a key, the focus, a menu, a query.
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater: break;
        default: takeWaiting();
        }
        return QLineEdit::event(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (waiting_ && detail::VectorPass::active()) takeWaiting();
        if (!waiting_) {
            shownInks_.reset();
            QLineEdit::paintEvent(event);
        }
        QPainter p(this);
        if (waiting_) paintWaiting(p);
        const int w = std::max(1, static_cast<int>(std::lround(zoom_)));
        const QRect r = rect();
        // Outer edge grey above and left, white below and right; inner edge dark
        // above and left, light below and right: a sunken field.
        auto edge = [&](int inset, const QColor& topLeft, const QColor& bottomRight) {
            const QRect e = r.adjusted(inset, inset, -inset, -inset);
            p.fillRect(QRect(e.left(), e.top(), e.width(), w), topLeft);
            p.fillRect(QRect(e.left(), e.top(), w, e.height()), topLeft);
            p.fillRect(QRect(e.left(), e.bottom() - w + 1, e.width(), w), bottomRight);
            p.fillRect(QRect(e.right() - w + 1, e.top(), w, e.height()), bottomRight);
        };
        edge(0, QColor(0xA0, 0xA0, 0xA0), QColor(0xFF, 0xFF, 0xFF));
        edge(w, QColor(0x69, 0x69, 0x69), QColor(0xE3, 0xE3, 0xE3));
    }

private:
    // The line edit's two pixels of margin inside its contents, as it lays text out.
    static constexpr int lineMargin = 2;

    // Where the line edit's own paint puts the text, for a text of the number
    // characters that fits, with no cursor and nothing selected.
    struct Placed {
        QRect clip;
        QPointF baseline;
    };

    // The line edit's contents less the text margins: asked of the style once for each
    // size and margins, not at every number.
    QRect textArea() const
    {
        const std::pair<QRect, QMargins> key{rect(), textMargins()};
        if (key != textAreaFor_) {
            QStyleOptionFrame panel;
            initStyleOption(&panel);
            textArea_ = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(key.second);
            textAreaFor_ = key;
        }
        return textArea_;
    }

    std::optional<Placed> place(const QString& text, const NumberGlyphs& glyphs, qreal width) const
    {
        const QRect r = textArea();
        const int height = glyphs.heightOf(text);
        const int top = r.y() + (r.height() - height + 1) / 2;
        const QRect line(r.x() + lineMargin, top, r.width() - 2 * lineMargin, height);
        const int used = qRound(width) + 1;
        if (used > line.width()) return std::nullopt;
        const Qt::Alignment across = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
        const int scroll = across & Qt::AlignRight   ? used - line.width() + 1 :
                           across & Qt::AlignHCenter ? (used - line.width()) / 2 :
                                                       0;
        const QPoint topLeft = line.topLeft() - QPoint(scroll, glyphs.ascentShift);
        return Placed{r, QPointF(topLeft) + QPointF(0, glyphs.ascent)};
    }

    // A glyph as painted: every pixel it touches lies in `box`, with a pixel to spare
    // for its smoothed edges.
    struct Ink {
        QChar character;
        QPointF origin;
        QRect box;
    };

    static std::vector<Ink> inksOf(const QString& text, const NumberGlyphs& glyphs, const Placed& placed)
    {
        std::vector<Ink> inks;
        inks.reserve(static_cast<std::size_t>(text.size()));
        qreal x = 0;
        for (QChar c : text) {
            const std::size_t at = NumberGlyphs::characters.find(c.unicode());
            const QPointF origin = placed.baseline + QPointF(x, 0);
            inks.push_back({c, origin, glyphs.ink[at].translated(origin).toAlignedRect().adjusted(-1, -1, 1, 1) & placed.clip});
            x += glyphs.advance[at];
        }
        return inks;
    }

    // Where one number painted from the glyphs and another differ on the screen: the
    // ink of each glyph the other has not at the same place. A glyph left where it was
    // is painted again only where a changed one's ink reaches it.
    static QRect changedInk(const std::vector<Ink>& before, const std::vector<Ink>& after)
    {
        QRect changed;
        auto add = [&changed](const std::vector<Ink>& from, const std::vector<Ink>& other) {
            for (const Ink& g : from) {
                const bool kept = std::any_of(other.begin(), other.end(), [&g](const Ink& o) {
                    return o.character == g.character && o.origin == g.origin && o.box == g.box;
                });
                if (!kept) changed |= g.box;
            }
        };
        add(before, after);
        add(after, before);
        return changed;
    }

    // Where the text's glyphs would leave ink if it is painted from the glyphs; none
    // if it is not.
    std::optional<std::vector<Ink>> quickInks(const QString& text) const
    {
        if (text.isEmpty() || text.endsWith(QLatin1Char(' ')) || echoMode() != Normal || layoutDirection() != Qt::LeftToRight)
            return std::nullopt;
        const NumberGlyphs& glyphs = numberGlyphs(font());
        if (!glyphs.usable) return std::nullopt;
        qreal width = 0;
        for (QChar c : text) {
            const std::size_t at = NumberGlyphs::characters.find(c.unicode());
            if (at == std::u16string_view::npos) return std::nullopt;
            width += glyphs.advance[at];
        }
        const std::optional<Placed> placed = place(text, glyphs, width);
        if (!placed) return std::nullopt;
        return inksOf(text, glyphs, *placed);
    }

    void paintWaiting(QPainter& p)
    {
        const QString& text = *waiting_;
        const NumberGlyphs& glyphs = numberGlyphs(font());
        QList<quint32> indexes;
        QList<QPointF> positions;
        indexes.reserve(text.size());
        positions.reserve(text.size());
        qreal x = 0;
        for (QChar c : text) {
            const std::size_t at = NumberGlyphs::characters.find(c.unicode());
            indexes.append(glyphs.index[at]);
            positions.append(QPointF(x, 0));
            x += glyphs.advance[at];
        }
        const std::optional<Placed> placed = place(text, glyphs, x);
        // A line edit with no frame has a panel of its base colour alone, in the colour
        // group the style would choose.
        const QPalette::ColorGroup group = !isEnabled()     ? QPalette::Disabled :
                                           isActiveWindow() ? QPalette::Active :
                                                              QPalette::Inactive;
        p.fillRect(rect(), palette().brush(group, QPalette::Base));
        shownInks_.reset();
        if (!placed) return;
        shownInks_ = inksOf(text, glyphs, *placed);
        p.save();
        p.setClipRect(placed->clip);
        p.setPen(palette().color(group, QPalette::Text));
        QGlyphRun run;
        run.setRawFont(glyphs.font);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        p.drawGlyphRun(placed->baseline, run);
        p.restore();
    }

    double zoom_ = 1;
    mutable QRect textArea_;
    mutable std::optional<std::pair<QRect, QMargins>> textAreaFor_; // the size and margins it is for
    std::optional<QString> waiting_;
    // The glyphs of the number painted from them, while it is on the screen.
    std::optional<std::vector<Ink>> shownInks_;
    bool taking_ = false;
};

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

class EditPart final : public detail::TextPart, public detail::Native {
public:
    EditPart(const std::string& text, const Row& row, std::function<void(const std::string&)> typed) : typed_(std::move(typed))
    {
        auto* line = new EditWidget(fromUtf8(text));
        // The box lays out its own text, so its digits are narrowed to the layout's.
        line->setFont(detail::withLayoutDigits(detail::fontFor(row.font)));
        const Alignment alignment = row.further.alignment.value_or(Alignment::Left);
        line->setAlignment((alignment == Alignment::Right  ? Qt::AlignRight :
                            alignment == Alignment::Center ? Qt::AlignHCenter :
                                                             Qt::AlignLeft) |
                           Qt::AlignVCenter);
        line->setReadOnly(row.further.locked);
        line->setAccessibleName(fromUtf8(row.name));
        // Every change the program did not make: keys, pasting, undo, a screen reader
        // setting the value.
        QObject::connect(line, &QLineEdit::textChanged, line, [this, line](const QString& now) {
            if (!showing_ && !line->taking()) typed_(now.toStdString());
        });
        widget = line;
    }

    void showText(const std::string& text) override
    {
        auto* line = edit();
        if (!line) return;
        const QString s = fromUtf8(text);
        if (line->shownText() == s) return;
        showing_ = true;
        line->show(s);
        showing_ = false;
    }

    void setFont(const FontSpec& font, double zoom) override
    {
        auto* line = edit();
        if (!line) return;
        line->setFont(detail::withLayoutDigits(detail::fontFor(font, zoom)));
        line->setZoom(zoom);
    }

private:
    EditWidget* edit() const { return static_cast<EditWidget*>(widget.data()); }

    std::function<void(const std::string&)> typed_;
    bool showing_ = false;
};

} // namespace

namespace detail {
void takeShownText(QObject* lineEdit)
{
    if (auto* edit = dynamic_cast<EditWidget*>(lineEdit)) edit->takeWaiting();
}

std::unique_ptr<TextPart> makePart(TextBox& box, const Row& row, std::function<void(const std::string&)> typed)
{
    return std::make_unique<EditPart>(box.text(), row, std::move(typed));
}
} // namespace detail

} // namespace forms
