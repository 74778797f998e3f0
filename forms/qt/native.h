#pragma once
// Private to the forms layer: the Qt side of a control.
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <string>

#include "forms/color.h"
#include "forms/core/backend.h"
#include "forms/core/pixel_rect.h"

namespace forms::detail {

// A control's widget. It goes with the control. A kind with a part interface of its
// own takes the common calls from here: `struct X final : XPart, Native`.
struct Native : virtual NativePart {
    QPointer<QWidget> widget;

    ~Native() override;
    void join(NativePart& host, const PixelRect& device) override;
    void place(const PixelRect& device) override;
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) override;
    void leaveOutOfTabOrder() override;
    void setFont(const FontSpec& font, double zoom) override;
    void setAccessibleName(const std::string& name) override;
    std::string accessibleName() const override;
};

// The widget of a native part the Qt backend made.
inline QWidget* widgetOf(NativePart& part) { return dynamic_cast<Native&>(part).widget; }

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

// A check box or an option that fills its whole rectangle with the row's back colour.
void fillBack(QWidget& widget, Color back);

} // namespace forms::detail
