// The harness on the headless backend: nothing is pending between two pumps, since
// there is no event loop, and nothing stays on a screen after a test.
#include "forms/core/runtime_state.h"
#include "forms/testing/headless/host.h"
#include "forms/testing/pupil_backend.h"

namespace forms::testing::backend {

void prepare() { headless::useHost(); }
void runPending() {}
void settle() {}
void clearWindows() {}

// The close box ends the program, as the desktop's window does.
void close(Form&) { detail::beginEnd(); }

} // namespace forms::testing::backend
