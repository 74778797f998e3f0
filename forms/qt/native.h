#pragma once
// Private to the forms layer: the Qt side of a control.
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "forms/color.h"
#include "forms/core/pixel_rect.h"

namespace forms::detail {

struct Native {
    QPointer<QWidget> widget;
};

class Painter {
public:
    explicit Painter(QPainter& painter) : qt(painter) {}
    QPainter& qt;
};

inline QColor toQt(Color c)
{
    const Color r = c.resolved();
    return QColor(r.red(), r.green(), r.blue());
}

inline QRect toQt(const PixelRect& r) { return QRect(r.x, r.y, r.w, r.h); }

} // namespace forms::detail
