// The harness's views of the desktop's window: its pixels, what the accessibility
// interface reports of it, and the mouse and keys as the window system delivers them.
#include "forms/testing.h"

#include <stdexcept>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QSpontaneKeyEvent>

#include "forms/form.h"
#include "forms/qt/native.h"
#include "forms/surface.h"

namespace forms::testing {

bool Image::save(const std::string& path) const
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, 0xFF000000u | pixels[static_cast<size_t>(y) * width + x]);
    return image.save(QString::fromStdString(path));
}

void Harness::mouseClick(Control& control)
{
    auto* windowed = dynamic_cast<Windowed*>(&control);
    if (!windowed || !windowed->native().widget) return;
    QWidget* widget = windowed->native().widget;
    const QPointF middle = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(middle);
    QMouseEvent down(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Marked as coming from the window system, so that the toolkit gives the keyboard
    // to the clicked control first, as it does for a real click.
    for (QMouseEvent* event : {&down, &up}) {
        QSpontaneKeyEvent::setSpontaneous(event);
        QApplication::instance()->notify(widget, event);
    }
    settle();
}

void Harness::focus(Control& control)
{
    if (auto* windowed = dynamic_cast<Windowed*>(&control); windowed && windowed->native().widget)
        windowed->native().widget->setFocus(Qt::MouseFocusReason);
    settle();
}

std::vector<std::string> Harness::contextMenu(const Form& form, int x, int y, const std::string& choose)
{
    settle();
    QWidget* window = form.native().widget;
    QWidget* target = window->childAt(x, y);
    if (!target) target = window;
    const QPoint global = window->mapToGlobal(QPoint(x, y));
    QContextMenuEvent event(QContextMenuEvent::Mouse, target->mapFromGlobal(global), global);
    QApplication::sendEvent(target, &event);
    settle();
    std::vector<std::string> entries;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return entries;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            entries.push_back("-");
            continue;
        }
        const std::string text = action->text().toStdString();
        entries.push_back(text);
        if (!choose.empty() && !chosen && text.rfind(choose, 0) == 0) chosen = action;
    }
    menu->close();
    if (chosen) chosen->trigger();
    settle();
    return entries;
}

namespace {

Image toImage(const QImage& qimage)
{
    const QImage image = qimage.convertToFormat(QImage::Format_RGB32);
    Image out;
    out.width = image.width();
    out.height = image.height();
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < out.width; ++x) out.pixels[static_cast<size_t>(y) * out.width + x] = line[x] & 0xFFFFFF;
    }
    return out;
}

} // namespace

Image Harness::render(const Control& control)
{
    settle();
    const Control* target = &control;
    while (!dynamic_cast<const Windowed*>(target)) target = target->container();
    QWidget* widget = static_cast<const Windowed*>(target)->native().widget;
    Image out = toImage(widget->grab().toImage());
    if (auto* surface = dynamic_cast<const Surface*>(target)) {
        const QPoint client = detail::widgetOf(surface->childHost())->mapTo(widget, QPoint(0, 0));
        out.clientX = client.x();
        out.clientY = client.y();
    }
    return out;
}

Image Harness::screen(const Form& form)
{
    settle();
    QWidget* window = form.native().widget;
    // The screen's copy of a window is the one its repaints went into; reading it back
    // paints nothing.
    return toImage(window->screen()->grabWindow(window->winId()).toImage());
}

namespace {

Accessible describe(QAccessibleInterface* node, QPoint windowAt)
{
    Accessible a;
    switch (node->role()) {
    case QAccessible::Button: a.role = "button"; break;
    case QAccessible::RadioButton: a.role = "radio"; break;
    case QAccessible::CheckBox: a.role = "check"; break;
    case QAccessible::StaticText: a.role = "text"; break;
    case QAccessible::EditableText: a.role = "edit"; break;
    case QAccessible::ComboBox: a.role = "combo"; break;
    case QAccessible::Grouping: a.role = "group"; break;
    case QAccessible::Client: a.role = "client"; break;
    case QAccessible::Window: a.role = "window"; break;
    case QAccessible::Graphic: a.role = "image"; break;
    case QAccessible::Canvas: a.role = "canvas"; break;
    case QAccessible::StatusBar: a.role = "status"; break;
    default: a.role = "other"; break;
    }
    a.name = node->text(QAccessible::Name).toStdString();
    a.description = node->text(QAccessible::Description).toStdString();
    a.value = node->text(QAccessible::Value).toStdString();
    a.focused = node->state().focused;
    const QRect area = node->rect().translated(-windowAt);
    a.x = area.x();
    a.y = area.y();
    a.width = area.width();
    a.height = area.height();
    for (const auto& [other, relation] : node->relations(QAccessible::Label)) {
        a.labelledBy = other->text(QAccessible::Name).toStdString();
        break;
    }
    return a;
}

void walk(QAccessibleInterface* node, QPoint windowAt, std::vector<Accessible>& out)
{
    if (!node || node->state().invisible) return;
    out.push_back(describe(node, windowAt));
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), windowAt, out);
}

} // namespace

std::vector<Accessible> Harness::accessibleTree(const Form& form)
{
    settle();
    std::vector<Accessible> out;
    QWidget* window = form.native().widget;
    walk(QAccessible::queryAccessibleInterface(window), window->mapToGlobal(QPoint(0, 0)), out);
    return out;
}

bool Harness::hasAccessible(const Form& form, const std::string& role, const std::string& name)
{
    for (const Accessible& a : accessibleTree(form))
        if (a.role == role && (a.name == name || a.labelledBy == name)) return true;
    return false;
}

Accessible Harness::focused()
{
    settle();
    QWidget* w = QApplication::focusWidget();
    if (!w) return {};
    // The text field of an editable list stands for the list.
    if (auto* list = qobject_cast<QComboBox*>(w->parentWidget())) w = list;
    return describe(QAccessible::queryAccessibleInterface(w), w->window()->mapToGlobal(QPoint(0, 0)));
}

void Harness::press(const std::string& key)
{
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(key), QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) throw std::invalid_argument("no key called " + key);
    const Qt::Key k = sequence[0].key();
    const Qt::KeyboardModifiers held = sequence[0].keyboardModifiers();
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return;
    // A key that types types its character, as the keyboard's would.
    QString text;
    if (!(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && k >= 0x20 && k <= 0x7E) {
        text = QChar(static_cast<char16_t>(k));
        if (!(held & Qt::ShiftModifier)) text = text.toLower();
    }
    QKeyEvent down(QEvent::KeyPress, k, held, text);
    QKeyEvent up(QEvent::KeyRelease, k, held, text);
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
    settle();
}

} // namespace forms::testing
