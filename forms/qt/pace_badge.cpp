#include "forms/qt/pace_badge.h"

#include <array>

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "forms/core/pace_clock.h"
#include "forms/core/reader_speech.h"
#include "forms/form.h"
#include "forms/qt/fonts.h"
#include "forms/qt/native.h"
#include "forms/qt/zoom.h"

namespace forms::detail {

namespace {
constexpr int padding = 3;  // pixels between the text and the badge's edge
constexpr int fromEdge = 1; // pixels between the badge and the window's edge
const QColor face(0x30, 0x30, 0x30), ink(0xFF, 0xFF, 0xFF);
} // namespace

PaceBadge::PaceBadge(const Form& form, QWidget* window) : QLabel(window), form_(form)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFont(fontFor(FontSpec{9, true}));
    hide();
}

QString paceText(const PaceClock* pace) { return QString::fromStdString(paceSign(pace)); }

void PaceBadge::refresh()
{
    text_ = paceText(PaceClock::current());
    setText(text_);
    if (text_.isEmpty()) {
        hide();
        return;
    }
    place();
    show();
    raise();
    update();
}

// The first corner of the layout, clockwise from the top right, where the badge covers
// no control, wherever the controls stand now. Found in layout pixels, and put on the
// screen at the window's zoom like everything else.
void PaceBadge::place()
{
    const QFontMetrics metrics(font());
    const QSize size(metrics.horizontalAdvance(text_) + 2 * padding, metrics.height());
    const QRect area = QRect(0, 0, form_.clientWidth(), form_.clientHeight()).adjusted(fromEdge, fromEdge, -fromEdge, -fromEdge);
    const std::array<QRect, 4> corners = {
        QRect(QPoint(area.right() - size.width() + 1, area.top()), size),
        QRect(QPoint(area.right() - size.width() + 1, area.bottom() - size.height() + 1), size),
        QRect(QPoint(area.left(), area.bottom() - size.height() + 1), size),
        QRect(area.topLeft(), size),
    };
    auto covered = [](const Control& c) -> QRect {
        if (const auto* boxed = dynamic_cast<const Windowed*>(&c)) return toQt(boxed->pixelRect());
        if (const auto* drawn = dynamic_cast<const Windowless*>(&c)) return toQt(drawn->paintedArea());
        return {}; // a timer stands nowhere
    };
    auto free = [&](const QRect& r) {
        for (const Control* c : form_.controls())
            if (c->container() == &form_ && covered(*c).adjusted(-1, -1, 1, 1).intersects(r)) return false;
        return true;
    };
    QRect chosen = corners[0];
    for (const QRect& r : corners)
        if (free(r)) {
            chosen = r;
            break;
        }
    setGeometry(toDevice(PixelRect{chosen.x(), chosen.y(), chosen.width(), chosen.height()}, form_.zoom(), originOf(form_)));
}

void PaceBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Drawn in layout pixels and scaled to the zoom, so the text stays sharp.
    const QRect r = layoutRect(*this, p);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(r), 3, 3);
    p.setPen(ink);
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter, text_);
}

} // namespace forms::detail
