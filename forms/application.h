#pragma once
// Starts a lesson: the application, the window's Load, the window on screen and the
// event loop.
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

} // namespace forms
