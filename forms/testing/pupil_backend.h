#pragma once
// Private to the harness: what it needs of the backend it drives. The harness itself
// knows only the core; each backend's test library defines these once, and a test
// program links one of them: forms_testing_qt (the desktop's widgets, offscreen) or
// forms_headless (no window at all).
namespace forms {
class Form;
class Windowed;
} // namespace forms

namespace forms::testing::backend {

// Before the runtime is set up for a test: the backend's application and its host.
void prepare();
// One pump of the scripted clock: what the backend's event loop has pending, handled
// without waiting.
void runPending();
// Everything pending handled, as the event loop would between two events.
void settle();
// After a test: its windows are put away, so that the next test starts with none.
void clearWindows();
// The pupil's click on a control that is shown and enabled, as the backend's own
// control takes it: a button is pressed, an option chosen, a check box toggled.
void click(Windowed& control);
// The window's close box, clicked.
void close(Form& form);

} // namespace forms::testing::backend
