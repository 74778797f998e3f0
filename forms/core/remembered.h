#pragma once
// Private to the forms layer: what the lessons keep for the user from one run to the
// next, in a small settings file of their own. The file is read only if it is a
// regular file, or a link to one, and never waited for; it is written only over a
// regular file or where there is none, through a temporary file renamed over it, so
// that a link to it keeps working and a link to anything else is left alone. Without
// a home folder nothing is remembered.
#include <optional>
#include <string>

namespace forms::detail {

struct Remembered {
    // The folder a picture was saved to last; empty if none.
    std::string pictureFolder;
};

// $XDG_CONFIG_HOME/kansuu-lessons/lessons.conf, else the same under $HOME/.config;
// none where neither names a folder.
std::optional<std::string> settingsPath();

// What the file holds; nothing remembered where it cannot be read.
Remembered loadRemembered();
// Keeps `remembered` for the next run; false if it could not be kept.
bool keepRemembered(const Remembered& remembered);

} // namespace forms::detail
