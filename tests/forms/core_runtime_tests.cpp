// The runtime of the forms core with no backend but a host made here: handlers
// dispatched, nested inside one another's pumps, stopped by errors, and End.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/backend.h"
#include "forms/core/runtime_state.h"
#include "forms/runtime.h"
#include "forms/text.h"
#include "forms/timer.h"

namespace {

using namespace forms;
using namespace forms::detail;

// A clock whose every pump moves the time on 1 ms and dispatches the clicks queued
// for that pump, as a backend's event loop would.
class QueueClock final : public Clock {
public:
    std::uint32_t ms = 0;
    std::deque<std::pair<std::string, std::function<void()>>> pending;
    // What the beats were told: "start 100", "stop".
    std::vector<std::string> beats;
    std::uint32_t now() override { return ms; }
    void pump() override
    {
        ++ms;
        if (pending.empty()) return;
        auto [name, handler] = std::move(pending.front());
        pending.pop_front();
        dispatch(name, handler);
    }
    std::unique_ptr<Beat> beat(std::function<void()>) override
    {
        struct Told final : Beat {
            std::vector<std::string>& told;
            explicit Told(std::vector<std::string>& t) : told(t) {}
            void start(std::uint32_t period) override { told.push_back("start " + std::to_string(period)); }
            void stop() override { told.push_back("stop"); }
        };
        return std::make_unique<Told>(beats);
    }
    void quit() override {}
};

class CoreRuntime : public ::testing::Test {
protected:
    QueueClock* clock = nullptr;
    std::vector<std::string> errors;

    void SetUp() override
    {
        auto& rt = runtime();
        rt = RuntimeState{};
        auto made = std::make_unique<QueueClock>();
        clock = made.get();
        rt.clock = std::move(made);
        rt.errorSink = [this](const std::string& line) { errors.push_back(line); };
    }
    void TearDown() override { runtime() = RuntimeState{}; }
};

TEST_F(CoreRuntime, AnErrorStopsTheNestedHandlerAloneAndTheOuterOneGoesOn)
{
    std::vector<std::string> ran;
    clock->pending.emplace_back("Click of Inner", [&] {
        ran.push_back("inner");
        toInteger(1e6);
        ran.push_back("inner after error");
    });
    dispatch("Click of Outer", [&] {
        ran.push_back("outer");
        for (int k = 0; k < 3; ++k) DoEvents();
        ran.push_back("outer after loop");
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner", "outer after loop"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("overflow in Click of Inner; that handler was stopped"), std::string::npos) << errors[0];
    EXPECT_EQ(runtime().depth, 0);
}

TEST_F(CoreRuntime, EndInANestedHandlerUnwindsEveryHandlerAndNothingRunsAfter)
{
    std::vector<std::string> ran;
    clock->pending.emplace_back("Click of end", [&] {
        ran.push_back("inner");
        End();
    });
    dispatch("Click of Run", [&] {
        ran.push_back("outer");
        for (int k = 0; k < 3; ++k) DoEvents();
        ran.push_back("outer after loop");
    });
    dispatch("Click of Run", [&] { ran.push_back("after End"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_TRUE(runtime().ending);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(runtime().depth, 0);
}

// The listener hears each pump, each reading of the count and each handler's return,
// also of one stopped by an error.
TEST_F(CoreRuntime, TheListenerHearsPumpsReadingsAndReturns)
{
    struct Heard final : Listener {
        std::vector<std::string> heard;
        void pumped() override { heard.push_back("pump"); }
        void clockRead() override { heard.push_back("read"); }
        void handled(const std::string& name) override { heard.push_back(name); }
    } heard;
    listen(&heard);
    clock->pending.emplace_back("Click of Bad", [] { Val("1e400"); });
    dispatch("Click of Go", [] {
        GetTickCount();
        DoEvents();
    });
    listen(nullptr);
    EXPECT_EQ(heard.heard, (std::vector<std::string>{"read", "Click of Bad", "pump", "Click of Go"}));
}

// The timer's beat runs only while it has an interval and is enabled; the same
// interval again leaves the running period alone, so a restarted drop keeps its beat.
TEST_F(CoreRuntime, ATimerRunsItsBeatOnlyWithAnIntervalAndWhileEnabled)
{
    Row row{.name = "Tick", .kind = Kind::Timer};
    row.further.interval = 100;
    Timer timer(nullptr, row);
    int fired = 0;
    timer.onTimer = [&] { ++fired; };
    timer.setInterval(100);
    timer.setEnabled(false);
    timer.fire();
    timer.setEnabled(true);
    timer.setInterval(0);
    timer.fire();
    EXPECT_EQ(clock->beats, (std::vector<std::string>{"stop", "start 100", "stop", "stop", "start 100", "stop"}));
    EXPECT_EQ(fired, 0);

    timer.setInterval(40);
    timer.fire();
    EXPECT_EQ(fired, 1);
    EXPECT_THROW(timer.setInterval(-1), RuntimeError);
    EXPECT_EQ(timer.interval().value(), 40);
}

} // namespace
