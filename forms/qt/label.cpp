/*
 * Paints a label's text straight onto the painter it is given, while a separate QLabel serves as
 * the label's widget and is tied to the control it names. That QLabel is given no text here and
 * takes neither mouse nor keyboard.
 */
#include "forms/label.h"

#include <QFontMetrics>
#include <QLabel>

#include "forms/qt/accessible.h"
#include "forms/qt/fonts.h"
#include "forms/qt/native.h"

namespace forms {

namespace {

class ReaderLabel final : public detail::LabelPart, public detail::Native {
public:
    ReaderLabel()
    {
        auto* reader = new QLabel;
        reader->setAttribute(Qt::WA_TransparentForMouseEvents);
        reader->setFocusPolicy(Qt::NoFocus);
        widget = reader;
    }

    Size measure(const std::string& text, const FontSpec& font) const override
    {
        const QFont qfont = detail::fontFor(font);
        return {detail::textWidth(qfont, QString::fromStdString(text)), QFontMetrics(qfont).height()};
    }

    void names(const Windowed& control) override
    {
        if (widget) static_cast<QLabel*>(widget.data())->setBuddy(control.native().widget);
    }
};

} // namespace

namespace detail {
std::unique_ptr<LabelPart> makePart(Label&) { return std::make_unique<ReaderLabel>(); }
} // namespace detail

void Label::paint(detail::Painter& painter) const
{
    QPainter& p = painter.qt;
    const QRect box = detail::toQt(pixelRect());
    if (!transparent_) p.fillRect(box, detail::toQt(backColor_));
    p.setFont(detail::fontFor(row_.font));
    p.setPen(detail::toQt(foreColor_));
    // Narrows the clip already set instead of replacing it, so the text stays within both the box
    // and the area being painted.
    p.setClipRect(box, Qt::IntersectClip);
    const QString text = QString::fromStdString(caption_);
    // An auto-sized label stays on one line whatever its width; another wraps once its text is
    // wider than the box, as 120 pixels in a box of 100.
    if (autoSize_ || detail::textWidth(p.font(), text) <= box.width()) {
        detail::drawText(p, box.topLeft(), text);
    } else {
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }
}

} // namespace forms
