/*
 * Draws a group box by hand: an etched border with the caption set into its top edge. makePart
 * takes the colours and font from the row and the caption from the frame, then hands the widget
 * over in a Native, which deletes it.
 */
#include "forms/frame.h"

#include <QFontMetrics>
#include <QPaintEvent>

#include "forms/qt/accessible.h"
#include "forms/qt/fonts.h"
#include "forms/qt/native.h"
#include "forms/qt/zoom.h"

namespace forms {

namespace {

class FrameWidget : public QWidget {
public:
    FrameWidget(Color back, const QString& caption) : back_(back), caption_(caption) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = detail::layoutRect(*this, p);
        p.fillRect(r, detail::toQt(back_));
        const QFontMetrics metrics(font());
        // Half the font's height, so the border's top edge runs behind the middle of the caption:
        // 8 for a height of 16.
        const int top = metrics.height() / 2;
        // An etched border: a dark line with a light one just inside it.
        const QRect outer = r.adjusted(0, top, -2, -2);
        p.setPen(QColor(0xA0, 0xA0, 0xA0));
        p.drawRect(outer);
        p.setPen(QColor(0xFF, 0xFF, 0xFF));
        // A one-pixel pen draws one past the rectangle's right and bottom: at width 100 the dark
        // edge falls on column 98 and this one on 99, the last.
        p.drawRect(outer.translated(1, 1));
        const int captionWidth = metrics.horizontalAdvance(caption_);
        const QRect captionArea(6, 0, captionWidth + 4, metrics.height());
        // Wipes out the border behind the caption, so it comes after both rectangles and before
        // the text.
        p.fillRect(captionArea, detail::toQt(back_));
        p.setPen(QColor(0, 0, 0));
        p.setFont(font());
        p.drawText(captionArea, Qt::AlignCenter, caption_);
    }

private:
    Color back_;
    QString caption_;
};

} // namespace

namespace detail {

std::unique_ptr<NativePart> makePart(Frame& frame, const Row& row)
{
    auto native = std::make_unique<Native>();
    const Color back = row.colors.back != unset ? row.colors.back : SystemColor::ButtonFace;
    auto* widget = new FrameWidget(back, QString::fromStdString(frame.caption()));
    // A group of choices: the option buttons inside are its members.
    setAccessibleRole(widget, QAccessible::Grouping);
    widget->setFont(fontFor(row.font));
    widget->setAccessibleName(readerName(frame.caption()));
    native->widget = widget;
    return native;
}

} // namespace detail

} // namespace forms
