/*
 * Passes the core's calls on a control through to its QWidget. The QPointer turns null when Qt
 * deletes the widget with its parent; placing, showing, enabling and setting the font then do
 * nothing, while join and the accessible name need a live widget.
 */
#include "forms/qt/native.h"

#include "forms/control.h"
#include "forms/qt/accessible.h"
#include "forms/qt/fonts.h"

namespace forms {

detail::Native& Windowed::native() const { return dynamic_cast<detail::Native&>(part()); }

namespace detail {

Native::~Native() { delete widget.data(); }

void Native::join(NativePart& host, const PixelRect& device)
{
    widget->setParent(widgetOf(host));
    widget->setGeometry(toQt(device));
}

void Native::place(const PixelRect& device)
{
    if (widget) widget->setGeometry(toQt(device));
}

void Native::setVisible(bool visible)
{
    if (widget) widget->setVisible(visible);
}

void Native::setEnabled(bool enabled)
{
    if (widget) widget->setEnabled(enabled);
}

void Native::leaveOutOfTabOrder()
{
    // A click can still give it the keyboard. A widget that took no Tab keeps its policy, so one
    // without focus does not gain it here.
    if (widget && (widget->focusPolicy() & Qt::TabFocus)) widget->setFocusPolicy(Qt::ClickFocus);
}

void Native::setFont(const FontSpec& font, double zoom)
{
    if (widget) widget->setFont(fontFor(font, zoom));
}

void fillBack(QWidget& widget, Color back)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, toQt(back));
    palette.setColor(QPalette::Button, toQt(back));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void Native::setAccessibleName(const std::string& name) { widget->setAccessibleName(readerName(name)); }
std::string Native::accessibleName() const { return widget->accessibleName().toStdString(); }

} // namespace detail

} // namespace forms
