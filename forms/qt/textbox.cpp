#include "forms/textbox.h"

#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "forms/qt/fonts.h"
#include "forms/qt/native.h"

namespace forms {

namespace {

// The edge the layouts' text boxes were sized for: a two-pixel sunken border and one
// pixel of room inside it, at the window's zoom. The toolkit's own frame and margins
// take two pixels more on each side, and cut off the first character of a long text
// such as "-10.0" in the graph's 41-pixel value label.
constexpr int borderPixels = 2, innerMargin = 1;

class EditWidget : public QLineEdit {
public:
    explicit EditWidget(const QString& text) : QLineEdit(text)
    {
        setFrame(false);
        setZoom(1);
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

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLineEdit::paintEvent(event);
        QPainter p(this);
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
    double zoom_ = 1;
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
        QObject::connect(line, &QLineEdit::textChanged, line, [this](const QString& now) {
            if (!showing_) typed_(now.toStdString());
        });
        widget = line;
    }

    void showText(const std::string& text) override
    {
        auto* line = edit();
        if (!line) return;
        const QString s = fromUtf8(text);
        if (line->text() == s) return;
        showing_ = true;
        line->setText(s);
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
std::unique_ptr<TextPart> makePart(TextBox& box, const Row& row, std::function<void(const std::string&)> typed)
{
    return std::make_unique<EditPart>(box.text(), row, std::move(typed));
}
} // namespace detail

} // namespace forms
