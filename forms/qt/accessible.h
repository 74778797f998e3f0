#pragma once
// Private to the forms layer: what the controls tell screen readers, and how the
// runtime lets the reader guide know what goes on.
#include <QAccessible>
#include <QRect>
#include <QString>
#include <QWidget>

#include "forms/integer.h"

namespace forms {
class Control;
class Surface;
} // namespace forms

namespace forms::detail {

// Gives a widget the role screen readers see for it, in place of the one Qt would
// guess from its class. Set before the widget is first shown.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// The caption of a control as its accessible name.
QString readerName(const std::string& caption);

// An empty, click-through widget over `area` of `parent` that stands for something
// painted there (a printed line, a moving shape, the lesson's status) in the
// accessibility tree; it paints nothing.
QWidget* makeStandIn(QWidget* parent, QAccessible::Role role, const QString& name, const QRect& area);

// Sends an event past the filter that keeps the clock's repeats quiet.
void sendUnfiltered(QAccessibleEvent* event);

// A read-only field may show a text the program gave it before its line edit holds
// it: this gives the line edit that text, and is called before its text is read.
void takeShownText(QObject* lineEdit);

// The interface screen readers get for a single-line text field, in place of Qt's,
// which can hang on a query for a word.
QAccessibleInterface* lineEditInterface(QObject* object);

// Installs the role factory and the event filter, once per process.
void prepareAccessibility();

} // namespace forms::detail
