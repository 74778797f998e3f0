#pragma once
// The web backend's host: the browser's clock under the teacher's pace clock, and the
// teacher's controls in the page, installed once before the window is made.
#include <string_view>

namespace forms::web {

// Installs the host and the lesson's clock; `program` names the pictures.
void startPage(std::string_view program);

} // namespace forms::web
