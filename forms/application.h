#pragma once
// Starts a lesson: the application, the window's Load, the window on screen and the
// event loop.
#include <functional>
#include <memory>

namespace forms {

class Form;

class Application {
public:
    Application(int& argc, char** argv, const char* program);
    ~Application();
    // Raises Load, shows the window centred and runs until End or the close box.
    int run(Form& form);

private:
    struct Qt;
    std::unique_ptr<Qt> qt_;
};

// Made once before any window; the test harness calls it too.
void prepareApplication();

// Calls `call` from the event loop once `ms` milliseconds have passed, as a handler is
// called: End inside it ends the program. Programs that drive a lesson by themselves,
// such as the benchmarks, start their work with it once the window is up.
void later(int ms, std::function<void()> call);

} // namespace forms
