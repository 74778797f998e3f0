#pragma once
// What a screen reader is told of a lesson beyond the captions of its controls, given
// by the lesson as data: names for controls whose caption says nothing, the moving
// objects and where they are in the lesson's own units, the graph and its scales, the
// control that shows the lesson's time, the button a waiting run waits for, and what
// is said when a drop or a run ends. The forms layer turns it into names, roles,
// descriptions and events for the desktop's accessibility bus; nothing of it shows.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "forms/integer.h"
#include "forms/layout.h"

namespace forms {

class Form;

// Where a moving object is, in metres from its zero place, in the lesson's own terms:
// a function of where the control stands, its left and top in its container's scale.
// Said as `ahead` and the metres, or `behind` and the metres when it stands short of
// its zero place.
struct ReaderPlace {
    double (*metres)(Single left, Single top) = nullptr;
    std::string_view ahead = {};
    std::string_view behind = {};
};

// One control. An empty name keeps the caption; a place makes it a moving object.
struct ReaderRow {
    std::string_view control;
    std::string_view name = {};
    std::string_view description = {};
    ReaderPlace place = {};
};

// A distance-time graph: where its origin lies on the surface and the seconds and
// metres of one unit of it. A dot drawn on it belongs to the moving object that stands
// at the dot's distance, the one given its place last if several do.
struct ReaderGraph {
    std::string_view control = {};
    Single originX = 0;
    Single originY = 0;
    double secondsPerUnit = 0;
    double metresPerUnit = 0;
};

// Said when a timer stops, or when a button's Click handler returns.
struct ReaderEnd {
    std::string_view control;
    std::string_view say;
};

struct ReaderGuide {
    std::span<const ReaderRow> rows = {};
    // A text box or label whose text starts with the lesson's time in seconds; the
    // reader is told of changes once a whole second has passed on it.
    std::string_view clock = {};
    // Text boxes that repeat the clock: their changes reach the reader only with it.
    std::span<const std::string_view> quiet = {};
    ReaderGraph graph = {};
    // A run that waits for the pupil while this button is enabled is reported with
    // `waiting`.
    std::string_view next = {};
    std::string_view waiting = {};
    std::span<const ReaderEnd> ends = {};
    // Whether the lines the window prints are the lesson's results, read back in the
    // results list beside the graph's last points.
    bool resultsPrinted = false;
};

namespace detail {

consteval bool isOfKind(std::span<const Row> rows, std::string_view name, std::initializer_list<Kind> kinds)
{
    for (const Row& row : rows) {
        if (row.name != name) continue;
        for (Kind kind : kinds)
            if (row.kind == kind) return true;
    }
    return false;
}

} // namespace detail

// Whether every control the guide names is a row of `rows` of a kind that can play its
// part: a moving object a shape, a renamed control one with a widget of its own, the
// graph a picture box, the clock a text box or label. A lesson checks its guide with it
// as it builds.
consteval bool guideFitsRows(const ReaderGuide& guide, std::span<const Row> rows)
{
    using detail::isOfKind;
    for (const ReaderRow& row : guide.rows) {
        const bool fits = row.place.metres ? isOfKind(rows, row.control, {Kind::Shape}) :
                                             isOfKind(rows, row.control,
                                                      {Kind::Frame, Kind::TextBox, Kind::ComboBox, Kind::CommandButton,
                                                       Kind::OptionButton, Kind::CheckBox, Kind::PictureBox});
        if (!fits) return false;
    }
    for (const ReaderEnd& end : guide.ends)
        if (!isOfKind(rows, end.control, {Kind::Timer, Kind::CommandButton, Kind::OptionButton, Kind::CheckBox})) return false;
    for (std::string_view name : guide.quiet)
        if (!isOfKind(rows, name, {Kind::TextBox})) return false;
    if (!guide.clock.empty() && !isOfKind(rows, guide.clock, {Kind::TextBox, Kind::Label})) return false;
    if (!guide.graph.control.empty() && !isOfKind(rows, guide.graph.control, {Kind::PictureBox})) return false;
    if (!guide.next.empty() && !isOfKind(rows, guide.next, {Kind::CommandButton})) return false;
    return true;
}

// Gives the window's screen-reader guide. Called once, when the window is made.
void guideReaders(Form& form, const ReaderGuide& guide);

// A caption as a screen reader should say it: blanks that space out the letters of a
// word dropped, other runs of blanks one space, none at either end, half-width
// katakana in their full-width forms, and "ｍ" as "メートル", which voices spell as a
// letter. " 列　車 自動" reads "列車 自動", "1秒 5ｍ" "1秒5メートル".
std::string readerText(std::string_view caption);

} // namespace forms
