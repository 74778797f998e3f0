#include "forms/qt/window_commands.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include "forms/commandbutton.h"
#include "forms/core/pace_clock.h"
#include "forms/form.h"
#include "forms/qt/list_widget.h"
#include "forms/qt/native.h"
#include "forms/qt/pace_badge.h"
#include "forms/qt/zoom.h"

namespace forms::detail {

namespace {

QString qt(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A field whose text can be typed.
bool editable(const QWidget* focus)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(focus)) return !edit->isReadOnly() && edit->isEnabled();
    if (const auto* list = qobject_cast<const QComboBox*>(focus)) return list->isEditable() && list->isEnabled();
    return false;
}

// A field that a key typing a character goes into: a text box, or a list once its
// text is being typed.
bool takesTyping(const QWidget* focus)
{
    if (const auto* list = dynamic_cast<const ListWidget*>(focus)) return editable(list) && list->typing();
    return editable(focus);
}

// The keys of a command as the menu shows them: "P / Pause".
QString keysText(const Command& command)
{
    QStringList shown;
    for (std::string_view key : command.keys)
        if (!key.empty())
            shown << QKeySequence::fromString(qt(key), QKeySequence::PortableText).toString(QKeySequence::NativeText);
    return shown.join(QStringLiteral(" / "));
}

} // namespace

WindowCommands::WindowCommands(Form& form, QWidget* window)
    : QObject(window), form_(form), window_(window), badge_(new PaceBadge(form, window))
{
    // The application's filter sees a key before the focused control does, whichever
    // control of the window has the focus.
    qApp->installEventFilter(this);
    if (PaceClock* pace = PaceClock::current()) watch_ = pace->watch([this] { badge_->refresh(); });
    badge_->refresh();
}

WindowCommands::~WindowCommands()
{
    if (PaceClock* pace = PaceClock::current(); pace && watch_ >= 0) pace->unwatch(watch_);
}

const Command* WindowCommands::commandFor(const QKeyEvent& key, const QWidget* focus)
{
    Qt::KeyboardModifiers held = key.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const bool chord = held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool letter = key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z;
    // Shift only picks the character ("+" is Shift and "=" on many keyboards, "P" and
    // "p" are one key); it stays part of Ctrl with a letter.
    if (!(letter && chord)) held &= ~Qt::ShiftModifier;
    const bool types = !chord && !key.text().isEmpty() && key.text().at(0).isPrint();
    if (types && takesTyping(focus)) return nullptr;
    const QKeyCombination pressed(held, static_cast<Qt::Key>(key.key()));
    for (const Command& command : commands())
        for (std::string_view name : command.keys) {
            if (name.empty()) continue;
            const QKeySequence sequence = QKeySequence::fromString(qt(name), QKeySequence::PortableText);
            if (sequence.count() == 1 && sequence[0] == pressed) return &command;
        }
    return nullptr;
}

void WindowCommands::zoomed() { badge_->refresh(); }

void WindowCommands::run(const Command& command)
{
    command.run(form_);
    badge_->refresh();
}

void WindowCommands::openMenu(QPoint global)
{
    if (menu_) menu_->close();
    auto* menu = new QMenu(window_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(QStringLiteral("教師用の操作"));
    menu->setFont(zoomedFont(window_));
    int group = commands().empty() ? 0 : commands().front().group;
    for (const Command& command : commands()) {
        if (command.group != group) menu->addSeparator();
        group = command.group;
        // After a tab the menu shows the keys in a column of their own.
        QAction* action = menu->addAction(qt(command.label) + QLatin1Char('\t') + keysText(command));
        if (command.checked) {
            action->setCheckable(true);
            action->setChecked(command.checked(form_));
        }
        connect(action, &QAction::triggered, this, [this, &command] { run(command); });
    }
    menu_ = menu;
    menu->popup(global);
}

const Control* WindowCommands::pupilControl(const QWidget* widget) const
{
    for (const QWidget* w = widget; w && w != window_; w = w->parentWidget())
        for (const Control* control : form_.controls()) {
            const auto* windowed = dynamic_cast<const Windowed*>(control);
            if (windowed && !dynamic_cast<const Container*>(control) && windowed->native().widget == w) return control;
        }
    return nullptr;
}

// While the lesson is paused the pupils' controls take no clicks, no turns of the
// wheel and no keys but Tab: an act kept for later would change the picture at a
// moment nobody chose, and several would come at once. The button that ends the
// lesson still ends it.
bool WindowCommands::heldBack(const QWidget* widget, QEvent* event) const
{
    const PaceClock* pace = PaceClock::current();
    if (!pace || !pace->paused()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu: break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
        break;
    }
    default: return false;
    }
    const Control* control = pupilControl(widget);
    if (!control) return false;
    const auto* button = dynamic_cast<const CommandButton*>(control);
    return !(button && button->quits());
}

bool WindowCommands::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ContextMenu && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonDblClick && type != QEvent::Wheel && type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_) return false;

    // The toolkit gives the keyboard to a clicked control before anyone sees the
    // click; a click held back takes it back to where it was.
    if (type == QEvent::FocusOut) {
        focusLeft_ = widget;
        return false;
    }
    if (type == QEvent::FocusIn) {
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
            clickedFrom_ = focusLeft_;
            clickedTo_ = widget;
        }
        return false;
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        const QPointer<QWidget> from = clickedFrom_, to = clickedTo_;
        clickedFrom_ = clickedTo_ = nullptr;
        if (heldBack(widget, event)) {
            if (to && QApplication::focusWidget() == to) {
                if (from) from->setFocus(Qt::OtherFocusReason);
                else to->clearFocus();
            }
            return true;
        }
        // A click on the window's background ends typing in a field: the keyboard
        // goes to the window, where the teacher's keys work.
        if (!pupilControl(widget) && editable(QApplication::focusWidget())) window_->setFocus(Qt::MouseFocusReason);
    }

    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Paused, the speed list takes no typing either, so P there resumes.
        const PaceClock* pace = PaceClock::current();
        const QWidget* typingInto = pace && pace->paused() ? nullptr : QApplication::focusWidget();
        if (const Command* command = commandFor(*key, typingInto)) {
            // Holding a key down does not toggle the pause on and off.
            if (!key->isAutoRepeat()) run(*command);
            return true;
        }
    }
    if (heldBack(widget, event)) return true;

    if (type == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // The control under the pointer, or with the focus for the menu key: a field
        // keeps its own menu of cut and paste, and a button has none.
        const QWidget* target = menuEvent->reason() == QContextMenuEvent::Mouse ?
                                    window_->childAt(window_->mapFromGlobal(menuEvent->globalPos())) :
                                    QApplication::focusWidget();
        if (pupilControl(target) && (menuEvent->reason() == QContextMenuEvent::Mouse || takesTyping(target))) return false;
        openMenu(menuEvent->globalPos());
        return true;
    }
    return false;
}

} // namespace forms::detail
