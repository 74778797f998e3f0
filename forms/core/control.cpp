/*
 * Holds what controls have in common: name, visible and enabled state, a box in twips, and the
 * links between a container and its children. Positions come in and go out in the container's
 * units, and only pixelRect() and deviceRect() round them to pixels. A setter stores a change and
 * then calls a hook; windowed controls hand it to their native part, while windowless ones reach
 * the screen through refresh(), which has the container repaint.
 */
#include "forms/control.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "forms/core/backend.h"
#include "forms/core/zoom.h"
#include "forms/form.h"

namespace forms {

Control::Control(Container* container, const Row& row)
    : row_(row), name_(row.name), kind_(row.kind), container_(container), tabIndex_(row.further.tab.value_or(-1))
{
}

// A copy starts hidden and without a tab index, whatever the original has by now, but takes over
// its enabled state. It points to the same container without being among its children yet;
// Form::adoptLoaded() sees to that.
Control::Control(const Control& original, const std::string& name)
    : row_(original.row_)
    , name_(name)
    , kind_(original.kind_)
    , container_(original.container_)
    , tabIndex_(-1)
    , visible_(false)
    , enabled_(original.enabled_)
{
}

Control::~Control() = default;

Form& Control::form() const
{
    // Climbs to the control that has no container. The cast is unchecked, so nothing but a Form
    // may be built with a null container.
    const Control* c = this;
    while (c->container_) c = c->container_;
    return *const_cast<Form*>(static_cast<const Form*>(c));
}

// Both conversions read the container, so neither may be called on the form itself.
double Control::unitsToTwips(Single v) const { return static_cast<double>(v) * container_->twipsPerUnit(); }
Single Control::twipsToUnits(double twips) const { return static_cast<Single>(twips / container_->twipsPerUnit()); }

void Control::setVisible(bool v)
{
    if (v == visible_) return;
    visible_ = v;
    visibilityChanged();
}

void Control::setEnabled(bool v)
{
    if (v == enabled_) return;
    enabled_ = v;
    enabledChanged();
}

// Boxed --------------------------------------------------------------------

template <typename Base> Boxed<Base>::Boxed(Container* container, const Row& row) : Base(container, row)
{
    // The form has no container to take a unit from, so its box is not read from the row.
    if (!container) return;
    x_ = this->unitsToTwips(row.left);
    y_ = this->unitsToTwips(row.top);
    w_ = this->unitsToTwips(row.width);
    h_ = this->unitsToTwips(row.height);
}

template <typename Base>
Boxed<Base>::Boxed(const Boxed& original, const std::string& name)
    : Base(original, name), x_(original.x_), y_(original.y_), w_(original.w_), h_(original.h_)
{
}

template <typename Base> Single Boxed<Base>::left() const { return this->twipsToUnits(x_); }
template <typename Base> Single Boxed<Base>::top() const { return this->twipsToUnits(y_); }
template <typename Base> Single Boxed<Base>::width() const { return this->twipsToUnits(w_); }
template <typename Base> Single Boxed<Base>::height() const { return this->twipsToUnits(h_); }

template <typename Base> void Boxed<Base>::setLeft(Coordinate v) { move(v, top(), width(), height()); }
template <typename Base> void Boxed<Base>::setTop(Coordinate v) { move(left(), v, width(), height()); }

template <typename Base> void Boxed<Base>::move(Single left, Single top, Single width, Single height)
{
    const double x = this->unitsToTwips(left), y = this->unitsToTwips(top), w = this->unitsToTwips(width),
                 h = this->unitsToTwips(height);
    // The listener hears of every move, even one that leaves the box as it was; hence the call
    // comes before the comparison.
    if (detail::Listener* listener = detail::listener()) listener->placed(*this);
    if (x == x_ && y == y_ && w == w_ && h == h_) return;
    x_ = x;
    y_ = y;
    w_ = w;
    h_ = h;
    this->geometryChanged();
}

template <typename Base> detail::PixelRect Boxed<Base>::pixelRect() const
{
    // Position and size are rounded each on its own, halves away from zero: 10.5 pixels become 11
    // and -10.5 become -11.
    auto px = [](double twips) { return static_cast<int>(std::lround(twips / twipsPerPixel)); };
    return {px(x_), px(y_), px(w_), px(h_)};
}

template <typename Base> detail::PixelRect Boxed<Base>::deviceRect() const
{
    if (!this->container()) return pixelRect();
    const detail::Origin origin = detail::originIn(*this->container());
    return detail::onDevice(pixelRect(), this->form().zoom(), origin.x, origin.y);
}

// The members are defined in this file, so other files can link only against the bases
// instantiated here.
template class Boxed<Control>;
template class Boxed<Windowless>;

// Windowless ---------------------------------------------------------------

std::uint64_t Windowless::nextLook()
{
    // One count for all windowless controls, so a new look never repeats the number of an earlier
    // one, not even another control's.
    static std::uint64_t last = 0;
    return ++last;
}

void Windowless::refresh()
{
    look_ = nextLook();
    // Stores the new area and keeps the old one, so that the container repaints where the control
    // was as well as where it is now.
    const auto before = std::exchange(shown_, paintedArea());
    if (container()) container()->moved(*this, before);
}

// Windowed -----------------------------------------------------------------

Windowed::Windowed(Container* container, const Row& row) : Boxed(container, row) {}
Windowed::Windowed(const Windowed& original, const std::string& name) : Boxed(original, name) {}

// The native part goes with the control, and with it the backend's widget.
Windowed::~Windowed() = default;

void Windowed::attach(std::unique_ptr<detail::NativePart> native)
{
    // The part joins its parent's part before it is made visible, and the form, having no parent,
    // skips both steps.
    native_ = std::move(native);
    if (container()) native_->join(container()->childHost(), deviceRect());
    native_->setEnabled(enabled());
    if (!row_.further.tabStop) native_->leaveOutOfTabOrder();
    // A window shows only when the application shows it, after Load.
    if (container()) native_->setVisible(visible());
}

void Windowed::setAccessibleName(const std::string& name) { native_->setAccessibleName(name); }
std::string Windowed::accessibleName() const { return native_->accessibleName(); }

void Windowed::geometryChanged()
{
    // There is no part before attach(), and the form's own window is not placed from its box.
    if (!native_ || !container()) return;
    native_->place(deviceRect());
}

void Windowed::zoomChanged()
{
    geometryChanged();
    // Native text needs its font set anew for the zoom; a control painted by hand scales its own.
    if (native_ && !paintedByHand_) native_->setFont(row_.font, form().zoom());
}

void Windowed::visibilityChanged()
{
    if (native_) native_->setVisible(visible());
}

void Windowed::enabledChanged()
{
    if (native_) native_->setEnabled(enabled());
}

// Container ----------------------------------------------------------------

namespace detail {
Origin originIn(const Container& container)
{
    // The origin shifts only what sits directly on the form. Controls deeper down lie within a
    // part that has already been shifted, so adding it again would move them twice.
    if (container.container()) return {};
    const Form& form = container.form();
    return {form.originX(), form.originY()};
}
} // namespace detail

detail::NativePart& Container::childHost() const { return part(); }

double Container::twipsPerUnit() const { return container() ? container()->twipsPerUnit() : twipsPerPixel; }

void Container::adopt(Control* child)
{
    // The pointer does not own the child. A windowless child starts on top, and its area is noted
    // so that its first refresh() knows what to repaint.
    children_.push_back(child);
    if (auto* w = dynamic_cast<Windowless*>(child)) {
        paintOrder_.push_back(w);
        w->shown_ = w->paintedArea();
    }
}

void Container::placeInPaintOrder(Windowless* child, Windowless* justAbove)
{
    // The order runs from bottom to top. With A, B, C, placing A just above B gives B, A, C; a
    // null justAbove means the bottom. If justAbove is not found, as when it is the child just
    // erased, the child goes on top.
    auto& order = paintOrder_;
    order.erase(std::remove(order.begin(), order.end(), child), order.end());
    if (!justAbove) {
        order.insert(order.begin(), child);
        return;
    }
    auto at = std::find(order.begin(), order.end(), justAbove);
    order.insert(at == order.end() ? order.end() : at + 1, child);
}

void Container::repaint(const detail::PixelRect&) {}

void Container::moved(const Windowless& child, const detail::PixelRect& before)
{
    repaint(detail::united(before, child.paintedArea()));
}

} // namespace forms
