#pragma once
// A window described as data: one row a control, read like a layout table. The form
// builds its controls from these rows when it is made.
#include <optional>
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

// The settings that take one of a few codes. Each value is the code the setting has
// on the forms platform, so that a row reads like the layout table it comes from.
enum class ShapeKind { Rectangle = 0, Square = 1, Oval = 2, Circle = 3 };
enum class ButtonStyle { Standard = 0, Graphical = 1 }; // graphical shows BackColor
enum class ComboStyle { DropDownCombo = 0, Simple = 1, DropDownList = 2 };
enum class BackStyle { Transparent = 0, Opaque = 1 };
enum class FillStyle { Solid = 0, Transparent = 1 };
// Lines and shapes draw all three; a picture box has a border (Solid) or none.
enum class BorderStyle { None = 0, Solid = 1, Dash = 2 };
enum class Alignment { Left = 0, Right = 1, Center = 2 };
enum class ScaleMode { Twips = 1, Pixels = 3 };

// The settings beyond place, size, caption, colours and font. What a row leaves unset
// keeps the runtime's default for the kind.
struct Further {
    std::optional<int> tab = {};                 // place in the keyboard focus order
    bool tabStop = true;                         // false: Tab passes the control by
    bool selected = false;                       // option button selected, check box ticked, at start
    bool autoSize = false;                       // label fits its caption
    bool transparent = false;                    // label lets what is under it show
    std::optional<ButtonStyle> buttonStyle = {}; // command button
    std::optional<ComboStyle> comboStyle = {};   // combo box
    std::optional<ShapeKind> shape = {};         // shape
    std::optional<BackStyle> backStyle = {};     // shape
    std::optional<FillStyle> fillStyle = {};     // shape, form and picture box
    std::optional<BorderStyle> borderStyle = {}; // line, shape and picture box
    std::optional<int> borderWidth = {};         // line and shape, pixels
    std::optional<Alignment> alignment = {};     // text box
    std::optional<ScaleMode> scaleMode = {};     // picture box
    bool autoRedraw = false;
    std::optional<int> drawWidth = {}; // form and picture box, pixels
    std::optional<int> interval = {};  // timer, milliseconds
    std::string_view picture = {};     // picture box: name of an embedded picture
    std::string_view text = {};        // text box and combo box
    std::string_view items = {};       // combo box entries, separated by '|'
    bool quits = false;                // command button that ends the lesson: it works even while the lesson is paused
    bool locked = false;               // text box that shows a result: its text can be selected and read, not typed over
};

struct Row {
    std::string_view name; // "Shape1(0)" for element 0 of the control array Shape1
    Kind kind;
    std::string_view in; // container: "Form1" or the name of a frame or picture box
    // In the scale of the container. A line's row gives its ends in the same four
    // places, x1, y1, x2, y2, as its table's column headings say; it has no box.
    Single left, top, width, height;
    constexpr Single x1() const { return left; }
    constexpr Single y1() const { return top; }
    constexpr Single x2() const { return width; }
    constexpr Single y2() const { return height; }
    std::string_view caption;
    Colors colors;
    FontSpec font;
    Further further;
};

// What a window sets for itself.
struct FormRow {
    std::string_view caption;
    Color back = unset;
    int clientWidth = 0; // pixels
    int clientHeight = 0;
    ScaleMode scaleMode = ScaleMode::Twips;
    bool autoRedraw = false;
};

} // namespace forms
