#include "forms/runtime.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "forms/detail/runtime_state.h"
#include "forms/error.h"

namespace forms {

namespace detail {

RuntimeState& runtime()
{
    static RuntimeState state;
    return state;
}

void beginEnd()
{
    auto& rt = runtime();
    if (rt.ending) return;
    rt.ending = true;
    if (!rt.testMode) {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) w->hide();
        QCoreApplication::exit(0);
    }
}

void dispatch(const std::string& handlerName, const std::function<void()>& handler)
{
    auto& rt = runtime();
    if (rt.ending || !handler) return;
    ++rt.depth;
    try {
        handler();
    } catch (const EndSignal&) {
        beginEnd();
    } catch (const RuntimeError& e) {
        const std::string line = rt.program + ": " + e.what() + " in " + handlerName + "; that handler was stopped";
        if (rt.errorSink) rt.errorSink(line);
        else std::fprintf(stderr, "%s\n", line.c_str());
    } catch (const std::exception& e) {
        const std::string line = rt.program + ": " + e.what() + " in " + handlerName + "; that handler was stopped";
        if (rt.errorSink) rt.errorSink(line);
        else std::fprintf(stderr, "%s\n", line.c_str());
    }
    --rt.depth;
}

} // namespace detail

void DoEvents()
{
    auto& rt = detail::runtime();
    if (rt.ending) throw detail::EndSignal{};
    auto* dispatcher = QAbstractEventDispatcher::instance();
    // Deletions deferred by Qt are only delivered by the outermost loop; a long run
    // that pumps by hand would otherwise let them pile up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bool handled = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
    if (rt.testMode) {
        ++rt.pumps;
        rt.clock += rt.msPerPump;
        if (rt.onPump) rt.onPump(rt.pumps);
    } else if (!handled && dispatcher) {
        // Nothing was pending: sleep until the next event, but no longer than 1 ms, so
        // that the caller's next reading of the tick count is on time.
        static QTimer* wake = [] {
            auto* t = new QTimer(QCoreApplication::instance());
            t->setSingleShot(true);
            t->setTimerType(Qt::PreciseTimer);
            return t;
        }();
        wake->start(1);
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        wake->stop();
    }
    if (rt.ending) throw detail::EndSignal{};
}

void End()
{
    detail::beginEnd();
    throw detail::EndSignal{};
}

std::uint32_t GetTickCount()
{
    auto& rt = detail::runtime();
    if (rt.testMode) return rt.clock;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace forms
