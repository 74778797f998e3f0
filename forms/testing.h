#pragma once
// Made for tests: a clock the test drives, timers the test fires, clicks fed in at
// chosen pumps of the event loop, and controls rendered to an image. Clicks take the
// same path as a pupil's: a disabled or hidden button ignores them, an option click
// selects and clears its group.
//
// The harness drives the forms core (library forms_testing) through the backend the
// test program links: forms_headless, no window at all, for the lessons' behaviour,
// or forms_testing_qt, the desktop's widgets offscreen. Only the latter has the
// window's pixels, its accessibility tree and the mouse and keys as the window
// system delivers them: the members marked so below.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/color.h"
#include "forms/integer.h"

namespace forms {
class Control;
class Form;
class Timer;
class ComboBox;
} // namespace forms

namespace forms::testing {

class ScriptedClock;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row by row
    // Where the client area starts: inside the border of a picture box, 0, 0 for the
    // window. What a lesson draws at (x, y) is at atClient(x, y).
    int clientX = 0;
    int clientY = 0;
    Color at(int x, int y) const;
    Color atClient(int x, int y) const { return at(x + clientX, y + clientY); }
    // Empty when both images are alike, else how many pixels differ and the first.
    std::string differenceFrom(const Image& other) const;
    // As PNG; the desktop's window only.
    bool save(const std::string& path) const;
};

// What a screen reader is told of one element of the window.
struct Accessible {
    std::string role; // "button", "radio", "check", "text", "edit", "combo", "group", "client", "window",
                      // "image", "canvas", "status", "other"
    std::string name;
    std::string description;
    std::string value;
    std::string labelledBy; // the name of the label that names it, if one does
    bool focused = false;
    // Where it stands, in device pixels from the window's top-left corner.
    int x = 0, y = 0, width = 0, height = 0;
};

// Where a control stands in its container's scale: a line's ends x1, y1, x2, y2, the
// box (left, top, width, height) of any other; a timer stands nowhere, all 0.
std::array<Single, 4> placeOf(const Control& control);

class Harness {
public:
    // Prepares the backend (the desktop's application, offscreen, if there is none)
    // and gives the runtime the scripted clock: it stands still unless the test or a
    // pump moves it.
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Raises Load and shows the window, as the application does at start.
    void start(Form& form);

    void click(Control& control);
    void type(ComboBox& box, const std::string& text);
    void fire(Timer& timer);
    // The window's close box, clicked.
    void close(Form& form);

    std::uint32_t clock() const;
    void setClock(std::uint32_t ms);
    // Moves the driven clock on by `ms`, firing each running timer every time its
    // interval passes, as the real clock would.
    void advance(std::uint32_t ms);
    // Moves the clock on without firing any timer.
    void advanceClock(std::uint32_t ms);
    // How far the clock moves at every pump of the event loop (1 ms unless set).
    void setMsPerPump(std::uint32_t ms);

    long long pumps() const;
    // Runs `action` at the given pump, counted from the harness's start.
    void atPump(long long pump, std::function<void()> action);
    // Runs at every pump, after the scheduled actions.
    void onEveryPump(std::function<void(long long pump)> action);

    // Handles what is pending, as the event loop would between two events.
    void settle();

    bool ended() const;
    const std::vector<std::string>& errors() const { return errors_; }

    // The desktop's window only (forms_testing_qt) -------------------------------

    // A press and release of the mouse's left button in the middle of the control,
    // delivered as the window system delivers them, where the window's own filters
    // see them first.
    void mouseClick(Control& control);
    // The keyboard focus to a control, as a click on it would give it.
    void focus(Control& control);
    // A right-click at a point of the window's client area: the entries of the menu
    // it opens, "label<TAB>keys" with "-" for a line between groups, and none if it
    // opens none. The entry whose label starts with `choose`, if given, is chosen;
    // the menu is closed either way.
    std::vector<std::string> contextMenu(const Form& form, int x, int y, const std::string& choose = {});
    // The window or container that holds `control`, painted afresh and whole.
    Image render(const Control& control);
    // The window as the screen shows it: only what the lesson's own repaints have
    // painted since it was shown, with whatever they left standing. A change that asks
    // for too small a repaint shows here as a difference from render().
    Image screen(const Form& form);
    // Every element of the window as the accessibility interface reports it, in tree order.
    std::vector<Accessible> accessibleTree(const Form& form);
    // Whether the window has an element of that role whose name, or the name of the
    // label that names it, is `name`.
    bool hasAccessible(const Form& form, const std::string& role, const std::string& name);
    // The element that has the keyboard focus, if any.
    Accessible focused();
    // A key press as from the keyboard, sent to the focused control, named as Qt
    // names keys: "Tab", "Space", "Up", "Return", "P", "Pause", "F11", "Ctrl+S".
    void press(const std::string& key);

private:
    ScriptedClock* clock_; // owned by the runtime
    std::map<long long, std::vector<std::function<void()>>> scheduled_;
    std::function<void(long long)> every_;
    std::vector<std::string> errors_;
};

} // namespace forms::testing
