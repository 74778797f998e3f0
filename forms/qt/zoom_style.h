#pragma once
// Private to the forms layer: the desktop style the lessons look the same with
// everywhere, its sizes (check marks, option circles, frames, spacing) grown with the
// zoom of the window a widget is in, so that standard controls scale with the rest.
#include <QProxyStyle>

namespace forms::detail {

class ZoomStyle : public QProxyStyle {
public:
    explicit ZoomStyle(QStyle* base) : QProxyStyle(base) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};

} // namespace forms::detail
