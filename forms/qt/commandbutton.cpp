#include "forms/commandbutton.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QStyleOptionFocusRect>

#include "forms/qt/accessible.h"
#include "forms/qt/fonts.h"
#include "forms/qt/native.h"
#include "forms/qt/zoom.h"

namespace forms {

namespace {

// Painted by hand so that the face shows the button's own colour and the caption
// wraps over several lines as the narrow buttons of the lessons need.
class ButtonWidget : public QAbstractButton {
public:
    ButtonWidget(Color face, const QString& caption) : face_(face) { setText(caption); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = detail::layoutRect(*this, p);
        const bool sunk = isDown();
        p.fillRect(r, detail::toQt(face_));
        const QColor light(0xFF, 0xFF, 0xFF), shadow(0xA0, 0xA0, 0xA0), dark(0x69, 0x69, 0x69);
        const QColor& outerTopLeft = sunk ? dark : light;
        const QColor& outerBottomRight = sunk ? light : dark;
        p.setPen(outerTopLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(outerBottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(sunk ? light : shadow);
        p.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1));
        p.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() + QPoint(-1, -1));

        QRect textArea = r.adjusted(3, 3, -3, -3);
        if (sunk) textArea.translate(1, 1);
        p.setFont(font());
        p.setPen(isEnabled() ? QColor(0, 0, 0) : QColor(0x6D, 0x6D, 0x6D));
        p.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, wrapped(textArea.width()));
        if (hasFocus()) {
            QPen dotted(QColor(0, 0, 0));
            dotted.setStyle(Qt::DotLine);
            p.setPen(dotted);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(3, 3, -4, -4));
        }
    }

private:
    // Breaks the caption at its blanks first, as far as the lines fit, so that
    // "ボールを   落とす" reads as two words on two lines; a word still too wide is
    // left to the ordinary line breaking.
    QString wrapped(int width) const
    {
        const QFontMetrics metrics(font());
        const QStringList words = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList lines;
        QString current;
        for (const QString& word : words) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
                lines << current;
                current = word;
            } else {
                current = candidate;
            }
        }
        if (!current.isEmpty()) lines << current;
        return lines.join(QLatin1Char('\n'));
    }

    Color face_;
};

} // namespace

namespace detail {

std::unique_ptr<NativePart> makePart(CommandButton& button, const Row& row)
{
    auto native = std::make_unique<Native>();
    auto* widget = new ButtonWidget(button.backColor(), QString::fromStdString(button.caption()));
    widget->setFont(fontFor(row.font));
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->setAccessibleName(readerName(button.caption()));
    QObject::connect(widget, &QAbstractButton::clicked, widget, [&button] { button.click(); });
    native->widget = widget;
    return native;
}

} // namespace detail

} // namespace forms
