#pragma once
// The browser's side of one control: an HTML element of the page, placed at the
// layout's pixels in its container's element. The web backend's part of each control
// holds one and tells it what the control's state has become; what the pupil does to
// it comes back through the pump as events to `onEvent`.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/color.h"
#include "forms/core/pixel_rect.h"
#include "forms/layout.h"
#include "forms/web/web_clock.h"

namespace forms::web {

// In the order page.js numbers its kinds.
enum class ElementKind { Form, Button, Radio, CheckBox, ComboBox, TextBox, Label, Frame, Canvas, Note };

// What the page tells an element's receiver.
enum class ElementEvent { Click = 1, Change = 2, Edit = 3 };

class Element {
public:
    // Inside `parent`, or the page's lesson box for the form itself.
    Element(WebClock& clock, ElementKind kind, const Element* parent);
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    ElementKind kind() const { return kind_; }
    int id() const { return id_; }

    void place(const detail::PixelRect& r);
    // Moves the element into `parent`'s, keeping its place there.
    void adopt(const Element& parent);
    // A caption, a text box's text, or the window's title.
    void setText(std::string_view text);
    // The choices of a list, in order.
    void setItems(std::string_view itemsSeparatedByBars);
    // Colours the element does not have are `unset`.
    void setStyle(Color back, Color fore, FontSpec font);
    void setVisible(bool on);
    void setEnabled(bool on);
    void setChecked(bool on);
    // A text that can be selected and read but not typed over.
    void setReadOnly(bool on);
    // A sunken border `pixels` wide, inside which its children and drawing lie.
    void setSunkenBorder(int pixels);
    // A text box's text: 0 left, 1 right, 2 centred, as the layout codes it.
    void setAlignment(int where);
    // What a screen reader calls it, when not its caption, and what it adds after.
    void setAccessibleName(std::string_view name);
    void setDescription(std::string_view text);
    // The control's name in the lesson, which the element carries for tests and tools.
    void setControlName(std::string_view name);
    // Its place in the focus order among its siblings, and whether Tab stops on it.
    void setTabIndex(int index, bool stop);

    // Drawing on a canvas, in its layout pixels; the page keeps the list and draws it
    // again at every scale.
    void clear();
    void line(double x1, double y1, double x2, double y2, int width, Color colour);
    void circle(double x, double y, double radius, int width, Color pen, Color fill);
    void text(double x, double y, std::string_view text, FontSpec font, Color colour);
    void picture(std::string_view file);

    // What the pupil did: a click, a changed box, an edited text (with the text).
    std::function<void(ElementEvent, const std::string&)> onEvent;

private:
    WebClock& clock_;
    ElementKind kind_;
    int id_;
    int target_;
};

// Tells screen readers `message` through the page's live region.
void announce(std::string_view message);
// The page's status line, which a reader reads when asked.
void setStatus(std::string_view text);
// The results list, a line an entry.
void setResults(const std::vector<std::string>& lines);

} // namespace forms::web
