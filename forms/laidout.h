#pragma once
// A window whose layout is known when the lesson is compiled. Every name the lesson
// looks up is checked against the rows then, so a misspelt name, a control of another
// kind, a plain control asked for as an array or the other way round, a row inside a
// container that is not there, two rows of one name, an empty stacking list and one
// naming what is not a label, line or shape each stop the build instead of the window.
//
// The rows are where a control's name is given. The lesson still writes it for its
// member and for that member's lookup, as the language has no way short of a macro
// to make one from the other; the lookup is what the build checks against the rows.
#include <array>
#include <span>
#include <string_view>
#include <type_traits>

#include "forms/form.h"
#include "forms/layout.h"

namespace forms {

class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class Label;
class Line;
class OptionButton;
class PictureBox;
class Shape;
class TextBox;
class Timer;

// The kind of row each control class is made from; a class not listed has none.
template <typename T> struct KindOf;
// clang-format off
template <> struct KindOf<CheckBox> {      static constexpr Kind value = Kind::CheckBox;      };
template <> struct KindOf<ComboBox> {      static constexpr Kind value = Kind::ComboBox;      };
template <> struct KindOf<CommandButton> { static constexpr Kind value = Kind::CommandButton; };
template <> struct KindOf<Frame> {         static constexpr Kind value = Kind::Frame;         };
template <> struct KindOf<Label> {         static constexpr Kind value = Kind::Label;         };
template <> struct KindOf<Line> {          static constexpr Kind value = Kind::Line;          };
template <> struct KindOf<OptionButton> {  static constexpr Kind value = Kind::OptionButton;  };
template <> struct KindOf<PictureBox> {    static constexpr Kind value = Kind::PictureBox;    };
template <> struct KindOf<Shape> {         static constexpr Kind value = Kind::Shape;         };
template <> struct KindOf<TextBox> {       static constexpr Kind value = Kind::TextBox;       };
template <> struct KindOf<Timer> {         static constexpr Kind value = Kind::Timer;         };
// clang-format on
template <typename T> inline constexpr Kind kindOf = KindOf<T>::value;

namespace detail {

// Reached only when a check fails. Neither is constexpr, so the build stops at the
// lookup, and the compiler's message names the one that failed.
void noRowHasThisNameAndKind();
void noControlArrayHasThisNameAndKind();

// Whether `row` names an element of the control array `array`: "Shape1(3)" of "Shape1".
consteval bool isElementOf(std::string_view row, std::string_view array)
{
    return row.size() > array.size() + 2 && row.starts_with(array) && row[array.size()] == '(' && row.back() == ')';
}

consteval bool isWindowless(Kind kind) { return kind == Kind::Label || kind == Kind::Line || kind == Kind::Shape; }
consteval bool isContainer(Kind kind) { return kind == Kind::Frame || kind == Kind::PictureBox; }

// Every name in the stacking list is a label, line or shape of the rows.
consteval bool stacksWindowless(std::span<const Row> rows, std::span<const std::string_view> stacking)
{
    for (std::string_view name : stacking) {
        bool found = false;
        for (const Row& row : rows) found = found || (row.name == name && isWindowless(row.kind));
        if (!found) return false;
    }
    return true;
}

// No two rows have the same name: the later would hide the earlier.
consteval bool namesAreUnique(std::span<const Row> rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (rows[j].name == rows[i].name) return false;
    return true;
}

// A list of names as a span, an empty one too: the compiler takes "stacking[] = {}"
// as an array of no elements, which no span is made from.
template <typename List> constexpr std::span<const std::string_view> namesOf(const List& list)
{
    if constexpr (requires { list.data(); }) return {list.data(), list.size()};
    else return {static_cast<const std::string_view*>(list), sizeof list / sizeof(std::string_view)};
}

// Every row sits in the window or in a frame or picture box of an earlier row: the
// window is built row by row.
consteval bool containersComeFirst(std::span<const Row> rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].in == "Form1") continue;
        bool found = false;
        for (size_t j = 0; j < i; ++j) found = found || (rows[j].name == rows[i].in && isContainer(rows[j].kind));
        if (!found) return false;
    }
    return true;
}

} // namespace detail

// The name of a control of kind T in `rows`, checked as the lesson is compiled.
template <typename T, const auto& rows> struct RowName {
    std::string_view name;
    consteval RowName(const char* text) : name(text)
    {
        for (const Row& row : rows)
            if (row.name == name && row.kind == kindOf<T>) return;
        detail::noRowHasThisNameAndKind();
    }
};

// The name of a control array of kind T in `rows`, checked the same way.
template <typename T, const auto& rows> struct ArrayName {
    std::string_view name;
    consteval ArrayName(const char* text) : name(text)
    {
        for (const Row& row : rows)
            if (detail::isElementOf(row.name, name) && row.kind == kindOf<T>) return;
        detail::noControlArrayHasThisNameAndKind();
    }
};

// The stacking list of a window without labels, lines or shapes.
inline constexpr std::array<std::string_view, 0> nothingStacked{};

template <const FormRow& self, const auto& rows, const auto& stacking> class LaidOut : public Form {
    static_assert(!detail::namesOf(stacking).empty() ||
                      std::is_same_v<std::remove_cvref_t<decltype(stacking)>, std::array<std::string_view, 0>>,
                  "the stacking list is empty: name the labels, lines and shapes topmost first, or pass "
                  "forms::nothingStacked for a window that has none");
    static_assert(detail::namesAreUnique(rows), "two rows have the same name: each control needs a name of its own");
    static_assert(detail::stacksWindowless(rows, detail::namesOf(stacking)),
                  "the stacking list names what is not a label, line or shape of the rows");
    static_assert(detail::containersComeFirst(rows), "a row sits in a container that no row before it makes");

public:
    template <typename T> T& control(RowName<T, rows> name) const { return Form::control<T>(name.name); }
    template <typename T> ControlArray<T> array(ArrayName<T, rows> name) const { return Form::array<T>(name.name); }

protected:
    LaidOut() : Form(self, rows, detail::namesOf(stacking)) {}
};

} // namespace forms
