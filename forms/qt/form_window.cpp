// The Qt backend's parts of a form: the window, its canvas, and its place on the
// desktop's screen.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>

#include "forms/core/backend.h"
#include "forms/core/runtime_state.h"
#include "forms/form.h"
#include "forms/qt/accessible.h"
#include "forms/qt/form_window.h"
#include "forms/qt/host.h"
#include "forms/qt/native.h"
#include "forms/qt/surface_canvas.h"
#include "forms/qt/window_commands.h"
#include "forms/qt/zoom.h"

namespace forms::detail {

namespace {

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

// The window itself. Its close box ends the program, as the quit button does: nothing
// goes on behind a closed window.
class FormWindow final : public SurfaceCanvas, public ZoomedWindow {
public:
    FormWindow(Form& form, std::function<void()> framed) : SurfaceCanvas(form, nullptr), framed_(std::move(framed)) {}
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
        return SurfaceCanvas::event(event);
    }

    void moveEvent(QMoveEvent* event) override
    {
        SurfaceCanvas::moveEvent(event);
        // The window manager moves a window when it puts its frame around it.
        if (frameGeometry().size() != size()) framed_();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        SurfaceCanvas::resizeEvent(event);
        owner().form().windowResized();
    }

    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        beginEnd();
    }

private:
    std::function<void()> framed_;
};

class ScreenPart final : public WindowPart {
public:
    ScreenPart(Form& form, FormWindow* window) : form_(form), window_(window) {}

    bool fits(int clientWidth, int clientHeight) const override
    {
        const QScreen* screen = window_->screen();
        if (!screen) return true;
        const QSize available = screen->availableGeometry().size();
        // Before the window first shows, its frame is not known yet.
        const QSize frame = window_->isVisible() || place_.kept ?
                                frameExtra(window_, form_.fullScreen(), {place_.frameWidth, place_.frameHeight}) :
                                guessedFrame;
        return clientWidth + frame.width() <= available.width() && clientHeight + frame.height() <= available.height();
    }

    void built(const std::vector<NativePart*>& tabOrder) override
    {
        for (NativePart* part : tabOrder) {
            QWidget* w = widgetOf(*part);
            if (w->focusPolicy() & Qt::TabFocus) {
                firstFocus_ = w;
                break;
            }
        }
        for (size_t i = 1; i < tabOrder.size(); ++i) QWidget::setTabOrder(widgetOf(*tabOrder[i - 1]), widgetOf(*tabOrder[i]));
        // The teacher's keys, menu and pace badge; the window owns them.
        commands_ = new WindowCommands(form_, window_);
    }

    void open(double windowedZoom) override
    {
        const bool fullScreen = form_.fullScreen();
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // Centred with a frame as large as it may be; moved onto the screen again if
            // the real one is larger.
            const QRect available = screen->availableGeometry();
            const QSize outer = (fullScreen ? QSize(form_.clientWidth(), form_.clientHeight()) * windowedZoom : window_->size()) +
                                frameExtra(window_, false, guessedFrame);
            window_->move(std::max(available.left(), available.center().x() - outer.width() / 2),
                          std::max(available.top(), available.center().y() - outer.height() / 2));
        }
        window_->setVisible(true);
        if (fullScreen) {
            // Where the window goes when it leaves full screen.
            keepPlace();
            window_->showFullScreen();
        } else {
            window_->show();
        }
        window_->activateWindow();
        if (firstFocus_) {
            firstFocus_->setFocus(Qt::ActiveWindowFocusReason);
            window_->firstFocus = firstFocus_;
        }
    }

    void resize(int clientWidth, int clientHeight) override
    {
        window_->setFixedSize(clientWidth, clientHeight);
        // A window grown past the screen's edge moves back onto it as far as it can.
        if (window_->isVisible()) {
            const QPoint at =
                onScreen(window_, window_->pos(), frameExtra(window_, false, {place_.frameWidth, place_.frameHeight}));
            if (at != window_->pos()) window_->move(at);
        }
    }

    void leavingLayoutSize() override
    {
        if (window_->isVisible()) unzoomedAt_ = {window_->frameGeometry().x(), window_->frameGeometry().y(), true};
    }

    void backAtLayoutSize() override
    {
        if (!unzoomedAt_.kept || !window_->isVisible()) return;
        unzoomedAt_.kept = false;
        const QPoint at = onScreen(window_, QPoint(unzoomedAt_.x, unzoomedAt_.y),
                                   frameExtra(window_, false, {place_.frameWidth, place_.frameHeight}));
        if (at == QPoint(unzoomedAt_.x, unzoomedAt_.y)) window_->move(at);
    }

    void setFullScreen(bool on) override
    {
        if (on) {
            if (window_->isVisible()) keepPlace();
            // A window of fixed size cannot be made full screen by every window manager.
            window_->setMinimumSize(0, 0);
            window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            if (window_->isVisible()) window_->showFullScreen();
        } else if (window_->isVisible()) {
            window_->showNormal();
        }
    }

    // The window manager puts the window back where it was only if nothing moves or
    // sizes it meanwhile; the new fixed size just did, with the place it had in full
    // screen, which leaves the frame above the screen's top edge.
    void returnToPlace() override
    {
        if (!window_->isVisible() || !place_.kept) return;
        // Placed by its client area: a window just out of full screen has no frame yet
        // to be placed by.
        const QPoint offset(place_.frameLeft, place_.frameTop);
        const QPoint frameAt = onScreen(window_, QPoint(place_.x, place_.y) - offset, {place_.frameWidth, place_.frameHeight});
        window_->setGeometry(QRect(frameAt + offset, window_->size()));
    }

    void keepOnScreen() override
    {
        const QPoint at = onScreen(window_, window_->pos(), frameExtra(window_, false, {}));
        if (at != window_->pos()) window_->move(at);
    }

    PixelRect area() const override { return {0, 0, window_->width(), window_->height()}; }

    void zoomed() override
    {
        if (commands_) commands_->zoomed();
        window_->update();
    }

    void showNotice(const std::string& text) override { detail::showNotice(window_, text); }
    std::string notice() const override { return noticeIn(window_); }
    void copyPicture() override { detail::copyPicture(form_, window_); }
    void savePicture() override { detail::savePicture(form_, window_); }
    void printPicture() override { detail::printPicture(form_, window_); }

private:
    // Where the window's frame was before full screen, and how much the frame adds to
    // the window's size, which a full-screen window has no frame to tell.
    void keepPlace()
    {
        const QRect client = window_->geometry(), frame = window_->frameGeometry();
        place_ = {client.x(),
                  client.y(),
                  client.x() - frame.x(),
                  client.y() - frame.y(),
                  frame.width() - client.width(),
                  frame.height() - client.height(),
                  true};
    }

    struct Place {
        int x = 0, y = 0;                    // the client area's top-left corner
        int frameLeft = 0, frameTop = 0;     // the frame's width at the left and its height above
        int frameWidth = 0, frameHeight = 0; // what the frame adds to the window's size
        bool kept = false;
    };

    Form& form_;
    // The window goes with the form's canvas part; this part goes first.
    FormWindow* window_;
    QPointer<QWidget> firstFocus_;
    WindowCommands* commands_ = nullptr; // owned by the window
    Place place_;
    // Where the window's frame stood at zoom 1 before it was zoomed.
    struct {
        int x = 0, y = 0;
        bool kept = false;
    } unzoomedAt_;
};

} // namespace

FormParts makeParts(Form& form, const FormRow& self, std::function<void()> framed)
{
    useQtHost();
    auto* window = new FormWindow(form, std::move(framed));
    setAccessibleRole(window, QAccessible::Window);
    const QString caption = QString::fromUtf8(self.caption.data(), static_cast<qsizetype>(self.caption.size()));
    window->setWindowTitle(caption);
    window->setFixedSize(self.clientWidth, self.clientHeight);
    window->setAccessibleName(readerName(std::string(self.caption)));
    auto native = std::make_unique<Native>();
    native->widget = window;
    return {std::move(native), std::make_unique<CanvasPart>(window), std::make_unique<ScreenPart>(form, window)};
}

} // namespace forms::detail
