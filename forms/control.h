#pragma once
// What every control has: a name, a container, Visible, Enabled and a place in the
// stacking or focus order. What has a box (a place and size in the container's scale)
// adds it with Boxed: every windowed control, labels and shapes; a line has only its
// ends, a timer no place at all. Windowed controls wrap a native widget of their own;
// windowless ones (label, line, shape) are painted by their container.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/pixel_rect.h"
#include "forms/layout.h"

namespace forms {

class Container;
class Form;

namespace detail {
struct Native;
class NativePart;
class Painter;
} // namespace detail

// 15 twips to the pixel at 96 dots per inch.
inline constexpr double twipsPerPixel = 15.0;

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    Container* container() const { return container_; }
    Form& form() const;
    int tabIndex() const { return tabIndex_; }

    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);

    // Loading a new element of a control array: a copy of this control's kind,
    // container and settings under a new name, hidden.
    virtual std::unique_ptr<Control> copyAs(const std::string& name) const = 0;

    // The window's zoom has changed: the control takes its new place and size, and
    // anything it keeps at the old size is made again.
    virtual void zoomChanged() {}

protected:
    Control(Container* container, const Row& row);
    Control(const Control& original, const std::string& name);

    double unitsToTwips(Single v) const;
    Single twipsToUnits(double twips) const;

    // Where the control stands changed: its box, or a line's ends.
    virtual void geometryChanged() {}
    virtual void visibilityChanged() {}
    virtual void enabledChanged() {}

    Row row_;

private:
    std::string name_;
    Kind kind_;
    Container* container_;
    int tabIndex_ = -1;
    bool visible_ = true;
    bool enabled_ = true;
};

// Label, line and shape: plain data that the container paints in stacking order,
// above its drawing and below its windowed children.
class Windowless : public Control {
public:
    virtual void paint(detail::Painter& painter) const = 0;
    // The area this control covers, in container pixels, so that a change repaints
    // only what it touched, and a repaint elsewhere passes it by.
    virtual detail::PixelRect paintedArea() const = 0;
    // Moves on at every change of the look, and is never the same for two controls, so
    // that a backend may keep what it painted of this one until the next change.
    std::uint64_t look() const { return look_; }

protected:
    using Control::Control;
    // Asks the container to repaint where this control was last painted and where it
    // is now; every setter that changes the look calls it.
    void refresh();
    void geometryChanged() override { refresh(); }
    void visibilityChanged() override { refresh(); }

private:
    // Set when the container takes the control, where the first showing paints it, so
    // that the first change repaints the place it leaves too.
    friend class Container;
    detail::PixelRect shown_;
    static std::uint64_t nextLook();
    std::uint64_t look_ = nextLook();
};

// A place and size in the container's scale, added to a kind of control.
template <typename Base> class Boxed : public Base {
public:
    Single left() const;
    Single top() const;
    Single width() const;
    Single height() const;
    void setLeft(Coordinate v);
    void setTop(Coordinate v);
    void move(Single left, Single top, Single width, Single height);

    // Place and size in pixels of the container's client area, as the layout has it.
    detail::PixelRect pixelRect() const;
    // The same on the screen: in pixels of the container's widget at the window's zoom.
    detail::PixelRect deviceRect() const;

protected:
    Boxed(Container* container, const Row& row);
    Boxed(const Boxed& original, const std::string& name);

    // Kept in twips so that a change of the container's scale leaves the control where
    // it is.
    double x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

extern template class Boxed<Control>;
extern template class Boxed<Windowless>;

// Controls with a native widget of their own.
class Windowed : public Boxed<Control> {
public:
    ~Windowed() override;
    // The backend's own part, for the backend; the core knows it as a NativePart.
    detail::Native& native() const;
    // The name a screen reader gives the control; its caption unless set.
    void setAccessibleName(const std::string& name);
    std::string accessibleName() const;

protected:
    Windowed(Container* container, const Row& row);
    Windowed(const Windowed& original, const std::string& name);
    // Called by each kind's constructor once its widget exists.
    void attach(std::unique_ptr<detail::NativePart> native);
    detail::NativePart& part() const { return *native_; }
    void geometryChanged() override;
    void visibilityChanged() override;
    void enabledChanged() override;
    void zoomChanged() override;
    // Widgets painted here draw in layout pixels at the zoom's scale, with the layout's
    // font; the others lay out their own text, in a font as large as the zoom.
    bool paintedByHand_ = false;

private:
    // The form hands its controls' parts to its window in the tab order.
    friend class Form;
    std::unique_ptr<detail::NativePart> native_;
};

// Form, frame and picture box hold other controls.
class Container : public Windowed {
public:
    // Twips per unit of this container's scale: 1 for twips, 15 for pixels.
    virtual double twipsPerUnit() const;
    // The native part that windowed children sit in.
    virtual detail::NativePart& childHost() const;

    void adopt(Control* child);
    const std::vector<Control*>& children() const { return children_; }
    // Windowless children bottom-most first.
    const std::vector<Windowless*>& paintOrder() const { return paintOrder_; }
    void placeInPaintOrder(Windowless* child, Windowless* justAbove);
    virtual void repaint(const detail::PixelRect& area);
    // A windowless child changed its look or place; it was last shown in `before`.
    virtual void moved(const Windowless& child, const detail::PixelRect& before);

protected:
    using Windowed::Windowed;

private:
    std::vector<Control*> children_;
    std::vector<Windowless*> paintOrder_;
};

} // namespace forms
