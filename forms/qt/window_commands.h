#pragma once
// Private to the forms layer: the teacher's commands on a lesson window. It takes the
// keys of the command table wherever the focus is in the window, opens the context
// menu on a right-click on the window's background, shows the pace badge, and keeps
// the pupils' clicks from the lesson while it is paused.
#include <QMenu>
#include <QObject>
#include <QPointer>

#include "forms/core/commands.h"

class QKeyEvent;
class QWidget;

namespace forms {
class Control;
class Form;
} // namespace forms

namespace forms::detail {

class PaceBadge;

class WindowCommands : public QObject {
public:
    WindowCommands(Form& form, QWidget* window);
    ~WindowCommands() override;

    // The command a key stands for, or null. A key that types a character is left to
    // a field that takes typing, so that P and S go into the speed list; keys that
    // type nothing (Pause, F11) and those held with Ctrl are the window's anywhere.
    static const Command* commandFor(const QKeyEvent& key, const QWidget* focus);

    // Opens the context menu at a point of the screen; it does not wait for a choice,
    // so the lesson goes on underneath it.
    void openMenu(QPoint global);
    QMenu* menu() const { return menu_; }
    // The window shows the layout at another size or place: the badge moves with it.
    void zoomed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run(const Command& command);
    // The control the pupil works that `widget` is part of: a button, a box, a list;
    // null for the window's background, frames and picture boxes.
    const Control* pupilControl(const QWidget* widget) const;
    bool heldBack(const QWidget* widget, QEvent* event) const;

    Form& form_;
    QWidget* window_;
    PaceBadge* badge_;
    QPointer<QMenu> menu_;
    // The control that last lost the keyboard, and the one a click last gave it to.
    QPointer<QWidget> focusLeft_, clickedFrom_, clickedTo_;
    int watch_ = -1;
};

} // namespace forms::detail
