/*
 * Turns calls on an element into calls to C functions of the page, naming the element by the
 * number lessons_web_make returned. Colours cross as integers, font sizes as pixels and texts as
 * null-terminated strings. Events come the other way: the constructor registers a listener with
 * the clock and gives the page its number, and the listener passes events to onEvent. The
 * destructor ends both the registration and the page's element.
 */
#include "forms/web/element.h"

#include <cmath>
#include <string>

extern "C" {
int lessons_web_make(int kind, int parent, int target);
void lessons_web_destroy(int id);
void lessons_web_adopt(int id, int parent);
void lessons_web_place(int id, int x, int y, int w, int h);
void lessons_web_text(int id, const char* text);
void lessons_web_items(int id, const char* items);
void lessons_web_style(int id, int back, int fore, double pixels, int bold);
void lessons_web_flag(int id, int which, int on);
void lessons_web_control(int id, const char* name);
void lessons_web_align(int id, int where);
void lessons_web_name(int id, const char* name);
void lessons_web_describe(int id, const char* text);
void lessons_web_tab(int id, int index, int stop);
void lessons_web_clear(int id);
void lessons_web_line(int id, double x1, double y1, double x2, double y2, int width, int colour);
void lessons_web_circle(int id, double x, double y, double radius, int width, int pen, int fill);
void lessons_web_print(int id, double x, double y, const char* text, double pixels, int bold, int colour);
void lessons_web_picture(int id, const char* file);
void lessons_web_announce(const char* message);
void lessons_web_status(const char* text);
void lessons_web_results(const char* lines);
}

namespace forms::web {

namespace {

// 0xRRGGBB for the page, or -1 where there is no colour.
int rgb(Color c)
{
    if (c == unset) return -1;
    const Color r = c.resolved();
    // Red 255, green 128 and blue 0 pack to 0xFF8000. A packed colour is not negative, which
    // leaves -1 free for unset.
    return (r.red() << 16) | (r.green() << 8) | r.blue();
}

// Points at 96 dots per inch, as the desktop sizes its fonts.
double pixelsOf(FontSpec font)
{
    // A size of zero or less falls back to 9 points, which is 9 * 96 / 72 = 12 pixels; 10 points
    // give 13.33, rounded to 13.
    const FontSpec f = font.points > 0 ? font : FontSpec{9, false};
    return std::round(f.points * 96.0 / 72.0);
}

// A string_view need not end in a null, which a plain C string must. The copy lives only until the
// call it is made for returns.
std::string terminated(std::string_view s) { return std::string(s); }

} // namespace

Element::Element(WebClock& clock, ElementKind kind, const Element* parent) : clock_(clock), kind_(kind)
{
    // Registered before the element is made, because lessons_web_make takes the number. The
    // listener holds this, so the object must stay at one address until forget().
    target_ = clock_.listen([this](const PageEvent& e) {
        if (onEvent) onEvent(static_cast<ElementEvent>(e.code), e.text);
    });
    id_ = lessons_web_make(static_cast<int>(kind), parent ? parent->id_ : 0, target_);
}

Element::~Element()
{
    // Without this the clock would keep a listener pointing at a destroyed element.
    clock_.forget(target_);
    lessons_web_destroy(id_);
}

void Element::place(const detail::PixelRect& r) { lessons_web_place(id_, r.x, r.y, r.w, r.h); }
void Element::adopt(const Element& parent) { lessons_web_adopt(id_, parent.id_); }
void Element::setText(std::string_view text) { lessons_web_text(id_, terminated(text).c_str()); }
void Element::setItems(std::string_view items) { lessons_web_items(id_, terminated(items).c_str()); }
void Element::setStyle(Color back, Color fore, FontSpec font)
{
    // Bold is taken from the caller's font, so it survives when pixelsOf replaces a missing size.
    lessons_web_style(id_, rgb(back), rgb(fore), pixelsOf(font), font.bold ? 1 : 0);
}
void Element::setVisible(bool on) { lessons_web_flag(id_, 0, on ? 1 : 0); }
void Element::setEnabled(bool on) { lessons_web_flag(id_, 1, on ? 1 : 0); }
void Element::setChecked(bool on) { lessons_web_flag(id_, 2, on ? 1 : 0); }
void Element::setAccessibleName(std::string_view name) { lessons_web_name(id_, terminated(name).c_str()); }
void Element::setDescription(std::string_view text) { lessons_web_describe(id_, terminated(text).c_str()); }
void Element::setReadOnly(bool on) { lessons_web_flag(id_, 3, on ? 1 : 0); }
// Unlike the other flags, this one carries a width instead of 0 or 1.
void Element::setSunkenBorder(int pixels) { lessons_web_flag(id_, 4, pixels); }
void Element::setAlignment(int where) { lessons_web_align(id_, where); }
void Element::setControlName(std::string_view name) { lessons_web_control(id_, terminated(name).c_str()); }
void Element::setTabIndex(int index, bool stop) { lessons_web_tab(id_, index, stop ? 1 : 0); }

void Element::clear() { lessons_web_clear(id_); }
void Element::line(double x1, double y1, double x2, double y2, int width, Color colour)
{
    lessons_web_line(id_, x1, y1, x2, y2, width, rgb(colour));
}
void Element::circle(double x, double y, double radius, int width, Color pen, Color fill)
{
    lessons_web_circle(id_, x, y, radius, width, rgb(pen), rgb(fill));
}
void Element::text(double x, double y, std::string_view text, FontSpec font, Color colour)
{
    lessons_web_print(id_, x, y, terminated(text).c_str(), pixelsOf(font), font.bold ? 1 : 0, rgb(colour));
}
void Element::picture(std::string_view file) { lessons_web_picture(id_, terminated(file).c_str()); }

void announce(std::string_view message) { lessons_web_announce(terminated(message).c_str()); }
void setStatus(std::string_view text) { lessons_web_status(terminated(text).c_str()); }
void setResults(const std::vector<std::string>& lines)
{
    std::string joined;
    // The newline goes in front of a line once something is joined, so "one" and "two" get one
    // between them and none at the end.
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
    lessons_web_results(joined.c_str());
}

} // namespace forms::web
