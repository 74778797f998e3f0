// The lesson in the page: the host and the clock installed before the window is made,
// Load raised, the window shown, and then the browser's loop until End. Every event
// and timer runs inside that loop's wait, so the window lives on the program's stack
// as it does on the desktop.
#include "forms/application.h"

#include "forms/core/opening.h"
#include "forms/core/runtime_state.h"
#include "forms/form.h"
#include "forms/web/web_host.h"

namespace forms {

// The desktop's application object; the page has none.
struct Application::Qt {};

Application::Application(int&, char**, const char* program) { web::startPage(program); }

Application::~Application() = default;

int Application::run(Form& form)
{
    if (!detail::openWindow(form)) return 0;
    while (!detail::runtime().ending) detail::clock().idle();
    return 0;
}

void prepareApplication() {}

void later(int ms, std::function<void()> call)
{
    // The beat is kept until it has fired once; it stops itself before the call, so a
    // call that pumps is not started again inside its own wait. It is never freed: the
    // benchmarks that call this call it once.
    auto beat = std::make_shared<std::unique_ptr<detail::Beat>>();
    *beat = detail::clock().beat([beat, call = std::move(call)] {
        (*beat)->stop();
        detail::dispatch("a call made later", call);
    });
    (*beat)->start(static_cast<std::uint32_t>(ms));
}

} // namespace forms
