#pragma once
// Private to the headless backend: its host for the forms core.

namespace forms::headless {

// Installs the headless host unless one is there.
void useHost();

} // namespace forms::headless
