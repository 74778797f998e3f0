#include "forms/form.h"

#include <algorithm>
#include <charconv>

#include <cmath>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>

#include "forms/checkbox.h"
#include "forms/combobox.h"
#include "forms/commandbutton.h"
#include "forms/core/reader_model.h"
#include "forms/core/runtime_state.h"
#include "forms/frame.h"
#include "forms/label.h"
#include "forms/line.h"
#include "forms/optionbutton.h"
#include "forms/picturebox.h"
#include "forms/qt/accessible.h"
#include "forms/qt/host.h"
#include "forms/qt/native.h"
#include "forms/qt/surface_canvas.h"
#include "forms/qt/window_commands.h"
#include "forms/qt/zoom.h"
#include "forms/shape.h"
#include "forms/textbox.h"
#include "forms/timer.h"

namespace forms {

namespace {

const std::string sameSizeInFullScreen = "全画面では大きさは変わりません";

// What the window's frame is taken to add to its size before the window manager has
// put one around it: a title bar and thin edges, as most desktops draw them.
const QSize guessedFrame(8, 40);

// What the window's frame adds to its size: as it shows now, or as it was last seen
// when the window has none showing, in full screen and just after it.
QSize frameExtra(const QWidget* window, bool fullScreen, QSize lastSeen)
{
    const QSize now = window->frameGeometry().size() - window->size();
    return !fullScreen && !now.isEmpty() ? now : lastSeen;
}

// A place for the window's frame, moved as little as it takes for the window at its
// size now to be wholly on the screen's free area.
QPoint onScreen(const QWidget* window, QPoint frameAt, QSize frame)
{
    const QScreen* screen = window->screen();
    if (!screen) return frameAt;
    const QRect available = screen->availableGeometry();
    const QSize outer = window->size() + frame;
    return {std::max(available.left(), std::min(frameAt.x(), available.right() + 1 - outer.width())),
            std::max(available.top(), std::min(frameAt.y(), available.bottom() + 1 - outer.height()))};
}

Row selfRow(const FormRow& self)
{
    Row row{};
    row.name = "Form1";
    row.kind = Kind::Frame;
    row.colors.back = self.back;
    row.further.scaleMode = self.scaleMode;
    row.further.autoRedraw = self.autoRedraw;
    return row;
}

} // namespace

// The window itself. Its close box ends the program, as the quit button does: nothing
// goes on behind a closed window.
class Form::Window : public Surface::Canvas, public detail::ZoomedWindow {
public:
    using Surface::Canvas::Canvas;
    QPointer<QWidget> firstFocus;

    double zoom() const override { return owner().form().zoom(); }

protected:
    bool event(QEvent* event) override
    {
        // The keyboard starts at the first control of the focus order once the window
        // is really active; a desktop may activate it well after it is shown.
        if (event->type() == QEvent::WindowActivate && firstFocus) {
            firstFocus->setFocus(Qt::ActiveWindowFocusReason);
            firstFocus = nullptr;
        }
        return Surface::Canvas::event(event);
    }

    void moveEvent(QMoveEvent* event) override
    {
        Surface::Canvas::moveEvent(event);
        // The window manager moves a window when it puts its frame around it.
        if (frameGeometry().size() != size()) static_cast<Form&>(owner()).frameShown();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        Surface::Canvas::resizeEvent(event);
        static_cast<Form&>(owner()).windowResized();
    }

    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        detail::beginEnd();
    }
};

std::pair<std::string, int> splitArrayName(std::string_view name)
{
    const auto open = name.find('(');
    if (open == std::string_view::npos || name.back() != ')') return {std::string(name), -1};
    int index = -1;
    const auto digits = name.substr(open + 1, name.size() - open - 2);
    std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return {std::string(name.substr(0, open)), index};
}

Form::Form(const FormRow& self, std::span<const Row> rows, std::span<const std::string_view> stacking)
    : Surface(nullptr, selfRow(self)), caption_(self.caption)
{
    detail::useQtHost();
    auto* window = new Window(*this, nullptr);
    detail::setAccessibleRole(window, QAccessible::Window);
    window->setWindowTitle(QString::fromStdString(caption_));
    window->setFixedSize(self.clientWidth, self.clientHeight);
    window->setAccessibleName(detail::readerName(caption_));
    auto native = std::make_unique<detail::Native>();
    native->widget = window;
    attachCanvas(window, self.clientWidth, self.clientHeight);
    attach(std::move(native));
    setVisible(false);

    for (const Row& row : rows) make(row);

    // Stacking, topmost first in the list; controls it leaves out stay below, in row order.
    for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
        auto* w = dynamic_cast<Windowless*>(&find(*it));
        if (!w) throw RuntimeError(ErrorKind::InvalidValue, "stacking names " + std::string(*it) + ", which is not windowless");
        const auto& order = w->container()->paintOrder();
        w->container()->placeInPaintOrder(w, order.empty() ? nullptr : order.back());
    }

    // Keyboard focus follows the tab indexes of the layout.
    std::vector<Control*> tabbed;
    for (auto& c : owned_)
        if (c->tabIndex() >= 0 && dynamic_cast<Windowed*>(c.get())) tabbed.push_back(c.get());
    std::stable_sort(tabbed.begin(), tabbed.end(), [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    for (Control* c : tabbed) {
        QWidget* w = static_cast<Windowed*>(c)->native().widget;
        if (w->focusPolicy() & Qt::TabFocus) {
            firstFocus_ = c;
            break;
        }
    }
    for (size_t i = 1; i < tabbed.size(); ++i)
        QWidget::setTabOrder(static_cast<Windowed*>(tabbed[i - 1])->native().widget,
                             static_cast<Windowed*>(tabbed[i])->native().widget);

    // The teacher's keys, menu and pace badge; the window owns them.
    commands_ = new detail::WindowCommands(*this, window);
}

Form::~Form()
{
    // The guide first, as it reads the controls; then children before their
    // containers, so that no widget is deleted twice.
    reader_.reset();
    while (!owned_.empty()) owned_.pop_back();
}

void Form::setReader(std::unique_ptr<detail::Reader> reader) { reader_ = std::move(reader); }

std::unique_ptr<Control> Form::copyAs(const std::string&) const
{
    throw RuntimeError(ErrorKind::InvalidValue, "a form cannot be loaded");
}

Control& Form::make(const Row& row)
{
    Container* in = this;
    if (row.in != "Form1") {
        in = dynamic_cast<Container*>(&find(row.in));
        if (!in) throw RuntimeError(ErrorKind::InvalidValue, std::string(row.in) + " cannot hold controls");
    }
    std::unique_ptr<Control> c;
    switch (row.kind) {
    case Kind::Frame: c = std::make_unique<Frame>(in, row); break;
    case Kind::Label: c = std::make_unique<Label>(in, row); break;
    case Kind::TextBox: c = std::make_unique<TextBox>(in, row); break;
    case Kind::ComboBox: c = std::make_unique<ComboBox>(in, row); break;
    case Kind::CommandButton: c = std::make_unique<CommandButton>(in, row); break;
    case Kind::OptionButton: c = std::make_unique<OptionButton>(in, row); break;
    case Kind::CheckBox: c = std::make_unique<CheckBox>(in, row); break;
    case Kind::PictureBox: c = std::make_unique<PictureBox>(in, row); break;
    case Kind::Line: c = std::make_unique<Line>(in, row); break;
    case Kind::Shape: c = std::make_unique<Shape>(in, row); break;
    case Kind::Timer: c = std::make_unique<Timer>(in, row); break;
    }
    Control& made = *c;
    in->adopt(c.get());
    owned_.push_back(std::move(c));
    addNamed(made);
    return made;
}

void Form::addNamed(Control& control)
{
    byName_[control.name()] = &control;
    const auto [base, index] = splitArrayName(control.name());
    if (index < 0) return;
    auto& array = arrays_[base];
    if (!array) array = std::make_unique<ControlArrayBase>(*this, base);
    array->add(index, &control);
}

Control& Form::find(std::string_view name) const
{
    const auto it = byName_.find(name);
    if (it == byName_.end()) throw RuntimeError(ErrorKind::NoSuchControl, std::string(name));
    return *it->second;
}

ControlArrayBase& Form::findArray(std::string_view name) const
{
    const auto it = arrays_.find(name);
    if (it == arrays_.end()) throw RuntimeError(ErrorKind::NotLoaded, "control array " + std::string(name));
    return *it->second;
}

std::vector<Control*> Form::controls() const
{
    std::vector<Control*> all;
    for (auto& c : owned_) all.push_back(c.get());
    return all;
}

Control& Form::adoptLoaded(std::unique_ptr<Control> control, const Control& original)
{
    Control& made = *control;
    made.container()->adopt(control.get());
    owned_.push_back(std::move(control));
    addNamed(made);
    auto* w = dynamic_cast<Windowless*>(&made);
    if (w) {
        const auto& order = made.container()->paintOrder();
        const auto at = std::find(order.begin(), order.end(), &original);
        made.container()->placeInPaintOrder(w, at == order.begin() ? nullptr : *(at - 1));
    }
    return made;
}

void Form::show()
{
    QWidget* window = native().widget;
    // A window that does not fit the screen has buttons nobody can reach; it opens at
    // the largest step that fits, frame and all, as the zoom keys stop there.
    openingZoom_ = windowedZoom_;
    limitZoom(openingZoom_);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centred with a frame as large as it may be; moved onto the screen again if
        // the real one is larger.
        const QRect available = screen->availableGeometry();
        const QSize outer = (fullScreen_ ? QSize(clientWidth(), clientHeight()) * windowedZoom_ : window->size()) +
                            frameExtra(window, false, guessedFrame);
        window->move(std::max(available.left(), available.center().x() - outer.width() / 2),
                     std::max(available.top(), available.center().y() - outer.height() / 2));
    }
    setVisible(true);
    if (fullScreen_) {
        // Where the window goes when it leaves full screen.
        keepPlace();
        window->showFullScreen();
    } else {
        window->show();
    }
    window->activateWindow();
    if (firstFocus_) {
        QWidget* first = static_cast<Windowed*>(firstFocus_)->native().widget;
        first->setFocus(Qt::ActiveWindowFocusReason);
        static_cast<Window*>(window)->firstFocus = first;
    }
}

// Zoom and full screen -----------------------------------------------------

void Form::setZoom(double factor)
{
    factor = std::clamp(factor, zoomSteps[0], zoomSteps[std::size(zoomSteps) - 1]);
    QWidget* window = native().widget;
    // Where the window stood at 1, to go back to from the zooms.
    if (windowedZoom_ == 1 && factor != 1 && !fullScreen_ && window->isVisible())
        unzoomedAt_ = {window->frameGeometry().x(), window->frameGeometry().y(), true};
    const bool back = windowedZoom_ != 1 && factor == 1;
    windowedZoom_ = factor;
    if (fullScreen_) return;
    applyZoom(factor, 0, 0);
    if (back && unzoomedAt_.kept && window->isVisible()) {
        unzoomedAt_.kept = false;
        const QPoint at = onScreen(window, QPoint(unzoomedAt_.x, unzoomedAt_.y),
                                   frameExtra(window, false, {place_.frameWidth, place_.frameHeight}));
        if (at == QPoint(unzoomedAt_.x, unzoomedAt_.y)) window->move(at);
    }
}

void Form::resetZoom()
{
    if (fullScreen_) return showNotice(sameSizeInFullScreen);
    setZoom(1);
}

double Form::largestFitting(double wanted) const
{
    if (fitsOnScreen(wanted)) return wanted;
    for (auto it = std::rbegin(zoomSteps); it != std::rend(zoomSteps); ++it)
        if (*it < wanted && fitsOnScreen(*it)) return *it;
    return zoomSteps[0];
}

void Form::limitZoom(double wanted)
{
    const double fit = largestFitting(wanted);
    if (fit == windowedZoom_) return;
    setZoom(fit);
    if (onZoomLimited && fit < wanted) onZoomLimited(wanted, fit);
}

void Form::frameShown()
{
    if (openingZoom_ == 0 || fullScreen_) return;
    const double wanted = openingZoom_;
    openingZoom_ = 0;
    // With the frame known, the window opens at the step the keys would stop at: a
    // smaller one if the frame is larger than the one allowed for, the one asked for
    // if it is smaller.
    limitZoom(wanted);
    QWidget* window = native().widget;
    const QPoint at = onScreen(window, window->pos(), frameExtra(window, false, {}));
    if (at != window->pos()) window->move(at);
}

void Form::zoomIn()
{
    if (fullScreen_) return showNotice(sameSizeInFullScreen);
    for (double step : zoomSteps) {
        if (step <= windowedZoom_ + 1e-9) continue;
        // A window larger than the screen has buttons nobody can reach; the steps are
        // kept as they are, so the largest that fits is where the keys stop.
        if (!fitsOnScreen(step)) return showNotice("これ以上大きくすると画面に入りきりません（全画面は F11）");
        return setZoom(step);
    }
}

bool Form::fitsOnScreen(double factor) const
{
    const QWidget* window = native().widget;
    const QScreen* screen = window->screen();
    if (!screen) return true;
    const QSize available = screen->availableGeometry().size();
    // Before the window first shows, its frame is not known yet.
    const QSize frame = window->isVisible() || place_.kept ?
                            frameExtra(window, fullScreen_, {place_.frameWidth, place_.frameHeight}) :
                            guessedFrame;
    return std::lround(clientWidth() * factor) + frame.width() <= available.width() &&
           std::lround(clientHeight() * factor) + frame.height() <= available.height();
}

void Form::keepPlace()
{
    const QWidget* window = native().widget;
    const QRect client = window->geometry(), frame = window->frameGeometry();
    place_ = {client.x(),
              client.y(),
              client.x() - frame.x(),
              client.y() - frame.y(),
              frame.width() - client.width(),
              frame.height() - client.height(),
              true};
}

void Form::returnToPlace()
{
    if (!place_.kept) return;
    // Placed by its client area: a window just out of full screen has no frame yet to
    // be placed by.
    QWidget* window = native().widget;
    const QPoint offset(place_.frameLeft, place_.frameTop);
    const QPoint frameAt = onScreen(window, QPoint(place_.x, place_.y) - offset, {place_.frameWidth, place_.frameHeight});
    window->setGeometry(QRect(frameAt + offset, window->size()));
}

void Form::zoomOut()
{
    if (fullScreen_) return showNotice(sameSizeInFullScreen);
    for (auto it = std::rbegin(zoomSteps); it != std::rend(zoomSteps); ++it)
        if (*it < windowedZoom_ - 1e-9) return setZoom(*it);
}

void Form::setFullScreen(bool on)
{
    if (on == fullScreen_) return;
    fullScreen_ = on;
    QWidget* window = native().widget;
    if (on) {
        if (window->isVisible()) keepPlace();
        // A window of fixed size cannot be made full screen by every window manager.
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (window->isVisible()) window->showFullScreen();
        windowResized();
    } else {
        if (window->isVisible()) window->showNormal();
        applyZoom(windowedZoom_, 0, 0);
        // The window manager puts the window back where it was only if nothing moves
        // or sizes it meanwhile; the new fixed size just did, with the place it had
        // in full screen, which leaves the frame above the screen's top edge.
        if (window->isVisible()) returnToPlace();
    }
}

void Form::windowResized()
{
    if (!fullScreen_) return;
    const QSize size = native().widget->size();
    const double factor =
        std::min(static_cast<double>(size.width()) / clientWidth(), static_cast<double>(size.height()) / clientHeight());
    if (factor <= 0) return;
    const int left = (size.width() - static_cast<int>(std::lround(clientWidth() * factor))) / 2;
    const int top = (size.height() - static_cast<int>(std::lround(clientHeight() * factor))) / 2;
    applyZoom(factor, left, top);
}

void Form::applyZoom(double factor, int originX, int originY)
{
    QWidget* window = native().widget;
    if (!fullScreen_) {
        window->setFixedSize(static_cast<int>(std::lround(clientWidth() * factor)),
                             static_cast<int>(std::lround(clientHeight() * factor)));
        // A window grown past the screen's edge moves back onto it as far as it can.
        if (window->isVisible()) {
            const QPoint at = onScreen(window, window->pos(), frameExtra(window, false, {place_.frameWidth, place_.frameHeight}));
            if (at != window->pos()) window->move(at);
        }
    }
    if (factor == zoom_ && originX == originX_ && originY == originY_) return;
    zoom_ = factor;
    originX_ = originX;
    originY_ = originY;
    Surface::zoomChanged();
    for (auto& c : owned_) c->zoomChanged();
    if (reader_) reader_->zoomed();
    if (commands_) commands_->zoomed();
    window->update();
}

// Control arrays -----------------------------------------------------------

Control& ControlArrayBase::element(Integer index) const
{
    const auto it = elements_.find(index.value());
    if (it == elements_.end()) throw RuntimeError(ErrorKind::NotLoaded, name_ + "(" + std::to_string(index.value()) + ")");
    return *it->second;
}

void ControlArrayBase::load(Integer index)
{
    if (exists(index)) throw RuntimeError(ErrorKind::AlreadyLoaded, name_ + "(" + std::to_string(index.value()) + ")");
    const Control& original = element(0);
    const std::string name = name_ + "(" + std::to_string(index.value()) + ")";
    form_.adoptLoaded(original.copyAs(name), original);
}

} // namespace forms
