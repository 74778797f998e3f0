#pragma once
// Private to the forms layer: the widget that paints a form or a picture box.
#include <QImage>
#include <QWidget>

#include "forms/color.h"
#include "forms/detail/drawing.h"

namespace forms {
class Surface;
}

namespace forms::detail {

class Canvas : public QWidget {
    Q_OBJECT
public:
    Canvas(Surface& owner, QWidget* parent);
    void setPicture(const QImage& picture) { picture_ = picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Surface& owner_;
    QImage picture_;
};

} // namespace forms::detail
