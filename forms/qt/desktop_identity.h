#pragma once

namespace forms::detail {

// Gives the application the desktop ID and the icons that the build put into
// the lesson's program (see cmake/Packaging.cmake). A program built without
// them, such as a benchmark driver, keeps Qt's defaults.
void applyDesktopIdentity();

} // namespace forms::detail
