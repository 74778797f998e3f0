#pragma once
// A window described as data: one row a control, read like a layout table. The form
// builds its controls from these rows when it is made.
#include <string_view>

#include "forms/color.h"
#include "forms/integer.h"

namespace forms {

enum class Kind { Frame, Label, TextBox, ComboBox, CommandButton, OptionButton, CheckBox, PictureBox, Line, Shape, Timer };

// Colours a row sets; `unset` leaves the runtime's default for that kind.
inline constexpr Color unset{0xFFFFFFFFu};

struct Colors {
    Color back = unset;
    Color fore = unset;
    Color fill = unset;
    Color border = unset;
};

// A font in points, as at 96 dots per inch. points 0 keeps the default font.
struct FontSpec {
    double points = 0;
    bool bold = false;
};
inline constexpr FontSpec defaultFont{};
constexpr FontSpec regular(double points) { return {points, false}; }
constexpr FontSpec bold(double points) { return {points, true}; }

// The settings beyond place, size, caption, colours and font. -1 and empty keep the
// runtime's default for the kind.
struct Further {
    int tab = -1;               // place in the keyboard focus order
    bool tabStop = true;        // false: Tab passes the control by
    bool selected = false;      // option button selected, check box ticked, at start
    bool autoSize = false;      // label fits its caption
    bool transparent = false;   // label lets what is under it show
    int style = -1;             // command button 1 graphical; combo box 0 editable list
    int shape = -1;             // 0 rectangle, 1 square, 2 oval, 3 circle
    int backStyle = -1;         // shape: 0 transparent, 1 opaque
    int fillStyle = -1;         // 0 solid, 1 transparent
    int borderStyle = -1;       // line and shape: 0 none, 1 solid, 2 dashed; picture box 0 none, 1 single
    int borderWidth = -1;
    int alignment = -1;         // text box: 0 left, 1 right, 2 centre
    int scaleMode = -1;         // 1 twips, 3 pixels
    bool autoRedraw = false;
    int drawWidth = -1;
    int interval = -1;          // timer, milliseconds
    std::string_view picture = {}; // picture box: name of an embedded picture
    std::string_view text = {}; // text box and combo box
    std::string_view items = {}; // combo box entries, separated by '|'
};

// Boxes give left, top, width, height; lines give x1, y1, x2, y2. In the scale of the
// container the row names.
struct Row {
    std::string_view name;      // "Shape1(0)" for element 0 of the control array Shape1
    Kind kind;
    std::string_view in;        // container: "Form1" or the name of a frame or picture box
    Single a, b, c, d;
    std::string_view caption;
    Colors colors;
    FontSpec font;
    Further further;
};

// What a window sets for itself.
struct FormRow {
    std::string_view caption;
    Color back = unset;
    int clientWidth = 0;        // pixels
    int clientHeight = 0;
    int scaleMode = 1;
    bool autoRedraw = false;
};

} // namespace forms
