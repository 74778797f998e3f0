#pragma once
// Private to the Qt backend: its host for the forms core.

namespace forms::detail {

// Installs the Qt backend's host unless one is there: the real clock, and Qt's
// deferred deletions delivered before each pump a handler runs by hand.
void useQtHost();

} // namespace forms::detail
