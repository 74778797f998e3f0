#include "forms/textbox.h"

#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "forms/form.h"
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

EditWidget* edit(const detail::Native& n) { return static_cast<EditWidget*>(n.widget.data()); }

} // namespace

TextBox::TextBox(Container* container, const Row& row) : Windowed(container, row) { build(); }
TextBox::TextBox(const TextBox& original, const std::string& name) : Windowed(original, name) { build(); }

std::unique_ptr<Control> TextBox::copyAs(const std::string& name) const
{
    return std::unique_ptr<Control>(new TextBox(*this, name));
}

void TextBox::build()
{
    auto native = std::make_unique<detail::Native>();
    auto* line = new EditWidget(QString::fromUtf8(row_.further.text.data(), static_cast<qsizetype>(row_.further.text.size())));
    // The box lays out its own text, so its digits are narrowed to the layout's.
    line->setFont(detail::withLayoutDigits(detail::fontFor(row_.font)));
    const Alignment alignment = row_.further.alignment.value_or(Alignment::Left);
    line->setAlignment((alignment == Alignment::Right  ? Qt::AlignRight :
                        alignment == Alignment::Center ? Qt::AlignHCenter :
                                                         Qt::AlignLeft) |
                       Qt::AlignVCenter);
    line->setReadOnly(row_.further.locked);
    line->setAccessibleName(QString::fromUtf8(row_.name.data(), static_cast<qsizetype>(row_.name.size())));
    native->widget = line;
    attach(std::move(native));
}

void TextBox::zoomChanged()
{
    Windowed::zoomChanged();
    native().widget->setFont(detail::withLayoutDigits(detail::fontFor(row_.font, form().zoom())));
    edit(native())->setZoom(form().zoom());
}

std::string TextBox::text() const { return edit(native())->text().toStdString(); }

void TextBox::setText(const std::string& text)
{
    const QString s = QString::fromStdString(text);
    if (edit(native())->text() != s) edit(native())->setText(s);
}

} // namespace forms
