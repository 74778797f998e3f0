#include "forms/qt/host.h"

#include <QCoreApplication>

#include "forms/core/backend.h"
#include "forms/form.h"
#include "forms/qt/real_clock.h"

namespace forms::detail {

namespace {

class QtHost final : public Host {
public:
    std::unique_ptr<Clock> makeClock() override { return std::make_unique<RealClock>(); }
    // Deletions deferred by Qt are only delivered by the outermost loop; a long run
    // that pumps by hand would otherwise let them pile up.
    void beforePump() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void perform(Form& form, WindowCommand command) override
    {
        switch (command) {
        case WindowCommand::ZoomIn: form.zoomIn(); break;
        case WindowCommand::ZoomOut: form.zoomOut(); break;
        case WindowCommand::ResetZoom: form.resetZoom(); break;
        case WindowCommand::FullScreen: form.toggleFullScreen(); break;
        case WindowCommand::Copy: form.copyPicture(); break;
        case WindowCommand::Save: form.savePicture(); break;
        case WindowCommand::Print: form.printPicture(); break;
        }
    }
};

} // namespace

void useQtHost()
{
    if (!host()) installHost(std::make_unique<QtHost>());
}

} // namespace forms::detail
