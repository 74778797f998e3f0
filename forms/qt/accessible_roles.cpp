#include <QAccessibleWidget>
#include <QVariant>

#include "forms/qt/accessible.h"

namespace forms::detail {

namespace {

constexpr char roleProperty[] = "formsAccessibleRole";

// Qt would show the window, the frames and the pictures as plain panels ("filler"),
// since it sees only widgets that paint themselves. A widget that carries a role of
// ours gets the standard widget interface with that role.
QAccessibleInterface* roleFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("QLineEdit")) return lineEditInterface(object);
    const QVariant role = object->property(roleProperty);
    if (!role.isValid()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role) { widget->setProperty(roleProperty, static_cast<int>(role)); }

QWidget* makeStandIn(QWidget* parent, QAccessible::Role role, const QString& name, const QRect& area)
{
    auto* w = new QWidget;
    setAccessibleRole(w, role);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
    w->setAccessibleName(name);
    w->setParent(parent);
    w->setGeometry(area);
    w->setVisible(true);
    return w;
}

// Defined with the reader guide: whether an event repeats the clock between two of
// its announced seconds.
bool keptQuiet(QAccessibleEvent* event);

namespace {
void filterUpdate(QAccessibleEvent* event)
{
    if (keptQuiet(event)) return;
    sendUnfiltered(event);
}
} // namespace

void sendUnfiltered(QAccessibleEvent* event)
{
    // With no handler installed Qt hands the event to the desktop's bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filterUpdate);
}

void prepareAccessibility()
{
    static const bool once = [] {
        QAccessible::installFactory(roleFactory);
        QAccessible::installUpdateHandler(filterUpdate);
        return true;
    }();
    (void)once;
}

} // namespace forms::detail
