/*
 * Builds a window from layout rows, owns the controls in it and runs its zoom and full screen.
 * Each row passes through make(), which finds the container by name, builds the control and files
 * it by name and, if it has an index, in a control array; a copy made by load() is filed the same
 * way through adoptLoaded(). Opening runs Load first, then picks a zoom that fits and checks it
 * again once the frame is shown. Zoom changes end in applyZoom(), with windowedZoom_ remembering
 * the window's own step while full screen shows another.
 */
#include "forms/form.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "forms/checkbox.h"
#include "forms/combobox.h"
#include "forms/commandbutton.h"
#include "forms/core/backend.h"
#include "forms/core/opening.h"
#include "forms/core/reader_model.h"
#include "forms/core/runtime_state.h"
#include "forms/frame.h"
#include "forms/label.h"
#include "forms/line.h"
#include "forms/optionbutton.h"
#include "forms/picturebox.h"
#include "forms/shape.h"
#include "forms/textbox.h"
#include "forms/timer.h"

namespace forms {

namespace {

constexpr char sameSizeInFullScreen[] = "全画面では大きさは変わりません";

// Lets the form go through the same constructors as a control. The name must stay the one make()
// compares with, since rows placed directly on the form give it as their container.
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

// "Box(12)" gives "Box" and 12. A name without parentheses comes back whole with -1; if the digits
// cannot be read or overflow an int, from_chars leaves the index at -1.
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
    // The form's own parts come first, because each child joins its container's part while it is
    // being built.
    auto parts = detail::makeParts(*this, self, [this] { frameShown(); });
    window_ = std::move(parts.screen);
    attachCanvas(std::move(parts.canvas), self.clientWidth, self.clientHeight);
    attach(std::move(parts.window));
    setVisible(false);

    // A container's row must come before the rows of what it holds, as make() looks it up by name.
    for (const Row& row : rows) make(row);

    // Stacking, topmost first in the list; controls it leaves out stay below, in row order.
    for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
        auto* w = dynamic_cast<Windowless*>(&find(*it));
        if (!w) throw RuntimeError(ErrorKind::InvalidValue, "stacking names " + std::string(*it) + ", which is not windowless");
        const auto& order = w->container()->paintOrder();
        // Walking the list backwards and lifting each control to the top leaves the first one
        // topmost: from A, B, C, bottom first, the list A, B gives A, C, B and then C, B, A. A
        // control already on top is not found after its removal and goes back to the end.
        w->container()->placeInPaintOrder(w, order.empty() ? nullptr : order.back());
    }

    // Keyboard focus follows the tab indexes of the layout; rows of one index keep
    // their order.
    std::vector<Windowed*> tabbed;
    for (auto& c : owned_)
        if (auto* w = dynamic_cast<Windowed*>(c.get()); w && w->tabIndex() >= 0) tabbed.push_back(w);
    std::stable_sort(tabbed.begin(), tabbed.end(), [](Windowed* a, Windowed* b) { return a->tabIndex() < b->tabIndex(); });
    std::vector<detail::NativePart*> order;
    for (Windowed* w : tabbed) order.push_back(w->native_.get());
    window_->built(order);
}

Form::~Form()
{
    // The guide first, as it reads the controls; then children before their
    // containers, so that no part is taken apart twice.
    reader_.reset();
    window_.reset();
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
    // Only after construction: adopt() tests the control's type and asks for its painted area,
    // which needs the finished object.
    in->adopt(c.get());
    owned_.push_back(std::move(c));
    addNamed(made);
    return made;
}

void Form::addNamed(Control& control)
{
    // An array element is filed twice, under its full name and by index under its base name. The
    // array is made with its first element, and a repeated full name replaces the earlier entry.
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
    // In the order they were made, so a container comes before its contents. The form keeps
    // ownership.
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
        // Puts the copy just below its original. With A, O, B and the new copy C on top, the
        // control under O is A, and placing C just above A gives A, C, O, B. If O is at the
        // bottom, null puts C beneath it.
        made.container()->placeInPaintOrder(w, at == order.begin() ? nullptr : *(at - 1));
    }
    return made;
}

void Form::show()
{
    // A window that does not fit the screen has buttons nobody can reach; it opens at
    // the largest step that fits, frame and all, as the zoom keys stop there.
    openingZoom_ = windowedZoom_;
    // May lower windowedZoom_, so openingZoom_ keeps the step that was asked for until
    // frameShown() tries it again.
    limitZoom(openingZoom_);
    window_->open(windowedZoom_);
    setVisible(true);
}

bool detail::openWindow(Form& form, const std::function<void()>& beforeShow)
{
    // Load runs before anything is shown; if it ends the program, the window never opens and the
    // caller gets false.
    dispatch("Load of Form1", form.onLoad);
    if (runtime().ending) return false;
    if (beforeShow) beforeShow();
    form.show();
    return true;
}

void Form::showNotice(const std::string& text) { window_->showNotice(text); }
std::string Form::notice() const { return window_->notice(); }
void Form::copyPicture() { window_->copyPicture(); }
void Form::savePicture() { window_->savePicture(); }
void Form::printPicture() { window_->printPicture(); }

// Zoom and full screen -----------------------------------------------------

void Form::setZoom(double factor)
{
    factor = std::clamp(factor, zoomSteps[0], zoomSteps[std::size(zoomSteps) - 1]);
    if (windowedZoom_ == 1 && factor != 1 && !fullScreen_) window_->leavingLayoutSize();
    // Worked out before windowedZoom_ is overwritten. The window hears that it leaves the layout
    // size before the change, and that it is back only after it.
    const bool back = windowedZoom_ != 1 && factor == 1;
    windowedZoom_ = factor;
    // In full screen the factor is only remembered; setFullScreen() applies it on the way out.
    if (fullScreen_) return;
    applyZoom(factor, 0, 0);
    if (back) window_->backAtLayoutSize();
}

void Form::resetZoom()
{
    if (fullScreen_) return showNotice(sameSizeInFullScreen);
    setZoom(1);
}

double Form::largestFitting(double wanted) const
{
    // Falls back to the largest step below the wanted one that fits, and to the smallest step even
    // if that does not fit either.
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
    // Reported only when the zoom really changed and ended below the wish; growing back to the
    // wanted step is silent.
    if (onZoomLimited && fit < wanted) onZoomLimited(wanted, fit);
}

void Form::frameShown()
{
    // Zero means the opening is settled. It is cleared before limitZoom() resizes the window, so a
    // call that comes during the resize returns at once.
    if (openingZoom_ == 0 || fullScreen_) return;
    const double wanted = openingZoom_;
    openingZoom_ = 0;
    // With the frame known, the window opens at the step the keys would stop at: a
    // smaller one if the frame is larger than the one allowed for, the one asked for
    // if it is smaller.
    limitZoom(wanted);
    window_->keepOnScreen();
}

void Form::zoomIn()
{
    if (fullScreen_) return showNotice(sameSizeInFullScreen);
    for (double step : zoomSteps) {
        // The small margin keeps a rounding difference from counting as a step of its own. A zoom
        // between two steps moves to the next one up, and at the last step nothing happens.
        if (step <= windowedZoom_ + 1e-9) continue;
        // A window larger than the screen has buttons nobody can reach; the steps are
        // kept as they are, so the largest that fits is where the keys stop.
        if (!fitsOnScreen(step)) return showNotice("これ以上大きくすると画面に入りきりません（全画面は F11）");
        return setZoom(step);
    }
}

void Form::zoomOut()
{
    if (fullScreen_) return showNotice(sameSizeInFullScreen);
    for (auto it = std::rbegin(zoomSteps); it != std::rend(zoomSteps); ++it)
        if (*it < windowedZoom_ - 1e-9) return setZoom(*it);
}

bool Form::fitsOnScreen(double factor) const
{
    return window_->fits(static_cast<int>(std::lround(clientWidth() * factor)),
                         static_cast<int>(std::lround(clientHeight() * factor)));
}

void Form::setFullScreen(bool on)
{
    if (on == fullScreen_) return;
    // Set before the window switches, so that a windowResized() during the switch already sees the
    // new state, and so that applyZoom() resizes the window only on the way out.
    fullScreen_ = on;
    window_->setFullScreen(on);
    if (on) {
        windowResized();
    } else {
        applyZoom(windowedZoom_, 0, 0);
        window_->returnToPlace();
    }
}

void Form::windowResized()
{
    // window_ is already null while the destructor takes the window apart, so a late resize stops
    // here.
    if (!fullScreen_ || !window_) return;
    const detail::PixelRect area = window_->area();
    // The smaller ratio keeps the whole form in view. A client area of 800 by 600 on 1920 by 1080
    // gives 2.4 and 1.8, so 1.8; the picture is 1440 wide, and 240 pixels stay free on the left.
    const double factor = std::min(static_cast<double>(area.w) / clientWidth(), static_cast<double>(area.h) / clientHeight());
    if (factor <= 0) return;
    const int left = (area.w - static_cast<int>(std::lround(clientWidth() * factor))) / 2;
    const int top = (area.h - static_cast<int>(std::lround(clientHeight() * factor))) / 2;
    applyZoom(factor, left, top);
}

void Form::applyZoom(double factor, int originX, int originY)
{
    // Comes before the comparison below, so the window gets its size even when zoom and origin are
    // unchanged.
    if (!fullScreen_)
        window_->resize(static_cast<int>(std::lround(clientWidth() * factor)),
                        static_cast<int>(std::lround(clientHeight() * factor)));
    if (factor == zoom_ && originX == originX_ && originY == originY_) return;
    // Factor and origin are stored first, because the controls read them from the form when they
    // work out their place. The guide and the window follow once every control has moved.
    zoom_ = factor;
    originX_ = originX;
    originY_ = originY;
    Surface::zoomChanged();
    for (auto& c : owned_) c->zoomChanged();
    if (reader_) reader_->zoomed();
    window_->zoomed();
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
    // Element 0 is the model for each copy, so it must be loaded. The new control gets into this
    // array through its name, which addNamed() splits again; nothing is added here.
    const Control& original = element(0);
    const std::string name = name_ + "(" + std::to_string(index.value()) + ")";
    form_.adoptLoaded(original.copyAs(name), original);
}

} // namespace forms
