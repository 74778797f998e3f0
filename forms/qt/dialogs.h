#pragma once
// Private to the forms layer: the desktop's dialogs the window's picture commands ask,
// behind one interface, so that a test can answer them without a modal dialog.
#include <memory>

#include <QString>

class QPrinter;
class QWidget;

namespace forms::detail {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Where to save the picture, starting from `suggested` (a whole path); empty when
    // the teacher cancels.
    virtual QString savePath(QWidget* parent, const QString& suggested) = 0;
    // Sets up the printer; false when the teacher cancels.
    virtual bool setUpPrinter(QWidget* parent, QPrinter& printer) = 0;
    // Something went wrong: a message that says what, and what to do.
    virtual void failed(QWidget* parent, const QString& title, const QString& message) = 0;
};

// The desktop's own dialogs unless others were installed.
Dialogs& dialogs();
// Installs other dialogs; nullptr puts the desktop's back.
void installDialogs(std::unique_ptr<Dialogs> replacement);

} // namespace forms::detail
