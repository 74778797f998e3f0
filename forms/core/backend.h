#pragma once
// What the forms core asks of a backend, and all it asks: the desktop's Qt backend
// (forms/qt/) implements it, and a browser backend would implement the same. The core
// keeps every lesson-visible state and decides what happens; a backend shows it and
// brings in the pupil's input.
//
// - The host: one per program. It makes the lesson's clock, whose pump is the
//   backend's event loop and whose wait is the backend's sleep (forms/core/clock.h),
//   and does what its loop does between events when a handler pumps by hand.
// - The listener: the reader's side of the runtime, told of pumps, readings of the
//   tick count, handlers that return, dots plotted and objects placed. The backend
//   that speaks to screen readers listens.
// - A native part per windowed control: the backend's own widget or element, which
//   the core places, shows, enables and names.
// - The reader's part: what the reader's model (core/reader_model.h) decides to tell,
//   handed to the platform's screen reader.
//
// Parts are made by factories, one per kind, declared here and defined once by each
// backend: forms/qt/ (the desktop), forms/testing/headless/ (no window) and forms/web/.
// A program links exactly one backend. A kind whose part shows more than NativePart
// has its own part interface here, derived virtually from NativePart, so that a
// backend's part can take the common calls from one class of its own and the kind's
// calls from the interface. A part tells the core of the pupil's acts through the
// control's public members where the pupil's act and the program's are the same.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/clock.h"
#include "forms/core/drawing.h"
#include "forms/core/pixel_rect.h"
#include "forms/integer.h"
#include "forms/layout.h"

namespace forms {
class Control;
class Form;
class PictureBox;
class Surface;
class TextBox;
class Windowed;
class Windowless;
struct PrintedText;
template <typename Base> class Boxed;
} // namespace forms

namespace forms::detail {

// The teacher's commands that need the screen, the clipboard or the desktop's dialogs.
enum class WindowCommand { ZoomIn, ZoomOut, ResetZoom, FullScreen, Copy, Save, Print };

class Host {
public:
    virtual ~Host() = default;
    // The clock of a lesson running for real, made at the first reading of the time
    // unless a test or the teacher's pace clock was installed first.
    virtual std::unique_ptr<Clock> makeClock() = 0;
    // Called before each pump a handler runs by hand (DoEvents): the work the
    // backend's outermost loop does between events, which a long run would otherwise
    // leave piling up.
    virtual void beforePump() {}
    // Does that command for the window; a backend without it does nothing.
    virtual void perform(Form& form, WindowCommand command)
    {
        static_cast<void>(form);
        static_cast<void>(command);
    }
};

// The backend installs its host once, before the first window is made.
void installHost(std::unique_ptr<Host> host);
Host* host();

class Listener {
public:
    virtual void pumped() {}
    virtual void clockRead() {}
    virtual void handled(const std::string& handlerName) { static_cast<void>(handlerName); }
    virtual void plotted(const Surface& surface, Single x, Single y)
    {
        static_cast<void>(surface);
        static_cast<void>(x);
        static_cast<void>(y);
    }
    // A control was given a place, whether or not it moved.
    virtual void placed(const Control& control) { static_cast<void>(control); }

protected:
    ~Listener() = default;
};

// One listener at a time: the guide of the window being shown. Null stops the telling.
void listen(Listener* listener);
Listener* listener();

// The backend's part of one windowed control. Each kind's part interface derives from
// it virtually.
class NativePart {
public:
    virtual ~NativePart() = default;
    // Joins the native part of the container it sits in, at its place on the screen.
    virtual void join(NativePart& host, const PixelRect& device) = 0;
    virtual void place(const PixelRect& device) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setEnabled(bool enabled) = 0;
    // Tab passes the control by; a click still gives it the focus.
    virtual void leaveOutOfTabOrder() = 0;
    // The layout's font at the window's zoom, for a part that lays out its own text.
    virtual void setFont(const FontSpec& font, double zoom) = 0;
    // The name a screen reader gives the control.
    virtual void setAccessibleName(const std::string& name) = 0;
    virtual std::string accessibleName() const = 0;
};

// What a screen reader finds of something the window paints rather than builds of
// widgets: a moving shape, or a line printed on a surface. It goes when the model
// drops it: the line was erased, or the window's guide went.
class ReaderElement {
public:
    virtual ~ReaderElement() = default;
    // What it adds after its name: where a moving object is, as said.
    virtual void describe(const std::string& description) = 0;
    // Stands again where what it stands for shows, and shows only while that does:
    // called after the lesson may have moved it and after a new zoom.
    virtual void follow() = 0;
};

// The reader's side of one window. The model calls it only when what it hands on has
// changed, and paces the announcements itself; a part says each at once.
class ReaderPart {
public:
    virtual ~ReaderPart() = default;
    // A moving shape, under the name the lesson's guide gives it.
    virtual std::unique_ptr<ReaderElement> object(const Boxed<Windowless>& shape, const std::string& name) = 0;
    // A text printed on `surface` at its place there, under the name it is said by.
    virtual std::unique_ptr<ReaderElement> printed(const Surface& surface, const PrintedText& text, const std::string& name) = 0;
    // What a windowed control adds after its name: the guide's words for it, or the
    // graph's last points.
    virtual void describe(const Windowed& control, const std::string& description) = 0;
    // The window's status line: what the lesson last said of itself, empty when nothing.
    virtual void setStatus(const std::string& text) = 0;
    // A sentence said without a key pressed.
    virtual void announce(const std::string& sentence) = 0;
    // The results list, which a pupil reads line by line; it always has one.
    virtual void showResults(const std::vector<std::string>& lines) = 0;
    // A text box that repeats the clock: from now on its changes reach the reader only
    // through tellText, which says its text is no longer `before`.
    virtual void keepQuiet(const TextBox& box) = 0;
    virtual void tellText(const TextBox& box, const std::string& before) = 0;
};

// Made by the backend for the guide of `form`, whose parts exist by then.
std::unique_ptr<ReaderPart> makeReaderPart(Form& form);

// Surfaces and the form ------------------------------------------------------

// The backend's canvas of a surface (a form or a picture box): what paints its back
// colour, picture and drawing, with its windowless children above. The core keeps the
// drawing as operations (Surface::drawOps) and tells the canvas of each change.
class SurfacePart {
public:
    virtual ~SurfacePart() = default;
    // The native part that windowed children of the surface sit in.
    virtual NativePart& childHost() = 0;
    // Everything drawn is gone; the back colour and the picture stay.
    virtual void cleared() = 0;
    // One operation was added on top of the drawing.
    virtual void drawn(const DrawOp& op) = 0;
    // One operation was drawn exactly over an earlier one, which the list no longer
    // holds: a canvas whose smoothed edges would darken painted twice paints the place
    // again from the list.
    virtual void redrawn(const DrawOp& op);
    // Windowless children changed in this area of the surface's pixels.
    virtual void repaint(const PixelRect& area) = 0;
    // A windowless child changed, and was last shown in `before`. A lesson moves a
    // line one end at a time, so a canvas may wait until it paints to look where the
    // child has gone, and not repaint the places it passed through on the way.
    virtual void moved(const Windowless& child, const PixelRect& before);
    // The form's zoom or origin changed, or the canvas was just made: it shows its
    // picture and every operation at the form's zoom.
    virtual void zoomChanged() = 0;
    // How far down one printed line moves the print position, in the surface's pixels.
    virtual int lineHeight(const FontSpec& font) const = 0;
};

// A picture box is two parts: the box, a windowed part like any other, with its
// border, and the canvas inside it. The row is the box's own.
struct PictureBoxParts {
    std::unique_ptr<NativePart> box;
    std::unique_ptr<SurfacePart> canvas;
};
PictureBoxParts makeParts(PictureBox& box, const Row& row);

// The lesson's window on the screen, or on the page. The core keeps the zoom, full
// screen and the tab order and decides when each changes; the window places itself
// on the screen, remembers where it stood and frames itself as its desktop does.
class WindowPart {
public:
    virtual ~WindowPart() = default;
    // Whether the window, with its client area this large in screen pixels, fits the
    // screen's free area frame and all.
    virtual bool fits(int clientWidth, int clientHeight) const = 0;
    // Every control of the rows is made: Tab goes through these in this order.
    virtual void built(const std::vector<NativePart*>& tabOrder) = 0;
    // Shows the window centred on the screen, or full screen, with the keyboard at the
    // first control of the tab order that takes it. `windowedZoom` is the factor the
    // window has outside full screen.
    virtual void open(double windowedZoom) = 0;
    // Outside full screen: the client area takes this size, and the window moves back
    // onto the screen as far as it grew past its edge.
    virtual void resize(int clientWidth, int clientHeight) = 0;
    // The window leaves the layout's own size: where it stands is kept.
    virtual void leavingLayoutSize() = 0;
    // Back at the layout's own size: it returns to where it was kept, if it fits there.
    virtual void backAtLayoutSize() = 0;
    // Into full screen, or out of it before the window takes its zoom again.
    virtual void setFullScreen(bool on) = 0;
    // Out of full screen and at its zoom again: back where it stood before.
    virtual void returnToPlace() = 0;
    // The window's frame is there: the window moves onto the screen if it reaches past.
    virtual void keepOnScreen() = 0;
    // The client area's size in screen pixels, as full screen makes it.
    virtual PixelRect area() const = 0;
    // The form, every control and the reader's guide took the new zoom; what else the
    // window shows follows.
    virtual void zoomed() = 0;
    // A confirmation shown in the window for a while; the one showing, empty if none.
    virtual void showNotice(const std::string& text) = 0;
    virtual std::string notice() const = 0;
    // The teacher's pictures of the window: to the clipboard, a file or a printer.
    virtual void copyPicture() = 0;
    virtual void savePicture() = 0;
    virtual void printPicture() = 0;
};

// A form is three parts: the window as a windowed part, its canvas, and the window on
// the screen. `framed` is to be called whenever the desktop has put its frame around
// the window.
struct FormParts {
    std::unique_ptr<NativePart> window;
    std::unique_ptr<SurfacePart> canvas;
    std::unique_ptr<WindowPart> screen;
};
FormParts makeParts(Form& form, const FormRow& self, std::function<void()> framed);

} // namespace forms::detail

// Buttons and frames ------------------------------------------------------------

namespace forms {
class CheckBox;
class CommandButton;
class Frame;
class OptionButton;
} // namespace forms

namespace forms::detail {

// Each part takes its look from the control and its row (font, colours, style) when
// it is made, and shows the control's state from then on as the core tells it. A
// pupil's click on a button, a check box or an option calls the control's click(),
// which decides whether it counts and what it changes.

// A push button or a frame shows nothing beyond its look; a frame's part is the host
// of the parts inside it.
std::unique_ptr<NativePart> makePart(CommandButton& button, const Row& row);
std::unique_ptr<NativePart> makePart(Frame& frame, const Row& row);

class CheckPart : public virtual NativePart {
public:
    virtual void showTicked(bool ticked) = 0;
};
std::unique_ptr<CheckPart> makePart(CheckBox& box, const Row& row);

// Which option of a group is selected is the core's: the part shows each option as
// it is told, whatever the backend's own grouping would do.
class OptionPart : public virtual NativePart {
public:
    virtual void showSelected(bool selected) = 0;
};
std::unique_ptr<OptionPart> makePart(OptionButton& option, const Row& row);

} // namespace forms::detail

// Text boxes, lists and labels -------------------------------------------------
// Lines and shapes have no part: they are the core's data, which the backend's
// Line::paint and Shape::paint draw when their container paints.

namespace forms {
class ComboBox;
class Label;
class TextBox;
class Windowed;
} // namespace forms

namespace forms::detail {

// A text box's part shows the text the core keeps for it, and tells the core every
// text the pupil's typing leaves there.
class TextPart : public virtual NativePart {
public:
    // Told only when the text has changed, so that setting the same text again costs
    // the widget no new layout.
    virtual void showText(const std::string& text) = 0;
};
// The part starts with the box's text; `row` says how it aligns and whether it is locked.
std::unique_ptr<TextPart> makePart(TextBox& box, const Row& row, std::function<void(const std::string&)> typed);

// A list whose text can be typed shows its entries, the text the core keeps for it and
// the entry picked; it tells the core what the pupil types and picks.
class ListPart : public virtual NativePart {
public:
    // A text typed by the program, told only when it has changed.
    virtual void showText(const std::string& text) = 0;
    // An entry picked by the program, -1 for none: the list shows its text.
    virtual void showPick(int index) = 0;
};
struct ListEvents {
    // Every text the pupil's typing, or a pick, leaves in the list's field.
    std::function<void(const std::string&)> typed;
    // The entry the pupil picked.
    std::function<void(int index)> picked;
};
// The part starts with the box's entries and text and no entry picked; `row` says
// whether its text can be typed.
std::unique_ptr<ListPart> makePart(ComboBox& box, const Row& row, ListEvents events);

// A label is painted by its container, by the backend's Label::paint. Its part is what
// screen readers find of it: a stand-in over its place that carries its caption as its
// name, which the pointer passes through. The core places, shows and names it.
class LabelPart : public virtual NativePart {
public:
    struct Size {
        int width = 0, height = 0;
    };
    // `text` on one line in `font`, in layout pixels, as the label paints it: the size
    // a label that fits its caption takes.
    virtual Size measure(const std::string& text, const FontSpec& font) const = 0;
    // Screen readers are to say that the label names `control`.
    virtual void names(const Windowed& control) = 0;
};
std::unique_ptr<LabelPart> makePart(Label& label);

} // namespace forms::detail
