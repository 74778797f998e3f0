#pragma once
// Private to the forms layer: the teacher's commands, a row a command. The same rows
// give the keys and the window's context menu, so that the menu always shows the key
// that does what it says, and a command added here is at once on the keyboard and in
// the menu of both lessons.
#include <array>
#include <span>
#include <string_view>

namespace forms {
class Form;
}

namespace forms::detail {

struct Command {
    std::string_view name;                // what tests and messages call it
    std::string_view label;               // as the menu shows it
    std::array<std::string_view, 2> keys; // in Qt's portable key names; the menu shows each
    int group;                            // the menu draws a line between two groups
    void (*run)(Form& form);
    // A state the menu shows as a tick beside the label; none if null.
    bool (*checked)(const Form& form) = nullptr;
};

std::span<const Command> commands();

// The row of that name; null if there is none.
const Command* command(std::string_view name);

} // namespace forms::detail
