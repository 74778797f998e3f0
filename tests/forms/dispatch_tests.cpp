// The dispatcher around handlers, End from nested handlers, and the event pump and
// tick count under the test clock.
#include <string>
#include <vector>

#include "forms/text.h"
#include "small_form.h"

namespace {

using namespace formstest;

using Dispatch = SmallForm;

TEST_F(Dispatch, AnUntrappedErrorStopsItsHandlerAtThatStatementOnly)
{
    auto& go = get<CommandButton>("Command1");
    std::vector<std::string> ran;
    // One below the top of Integer: the first addition gives 32767 and fits, the second would give
    // 32768. The error comes before the assignment, so counter keeps 32767.
    Integer counter = 32766;
    go.onClick = [&] {
        ran.push_back("before");
        counter = counter + 1;
        ran.push_back("between");
        counter = counter + 1; // 32768: overflow
        ran.push_back("after");
    };

    harness.click(go);
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "between"}));
    EXPECT_EQ(counter, 32767) << "what ran before the error stays done";
    ASSERT_EQ(harness.errors().size(), 1u);
    const std::string& line = harness.errors()[0];
    EXPECT_NE(line.find("overflow"), std::string::npos) << line;
    EXPECT_NE(line.find("Click of Command1"), std::string::npos) << line;
    // An error is reported as a single line, with no line break inside it.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;

    // From 0 the two additions give 1 and 2, so the same handler can now reach its end. The error
    // count staying at 1 shows that the second click added none.
    counter = 0;
    ran.clear();
    harness.click(go);
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "between", "after"})) << "the next click runs in full";
    EXPECT_EQ(harness.errors().size(), 1u);
    EXPECT_FALSE(harness.ended());
}

TEST_F(Dispatch, ErrorsInOtherHandlersNameThoseHandlers)
{
    auto& timer = get<Timer>("Timer1");
    // 1e6 is beyond the 32767 an Integer can hold, and the 1e400 below is beyond the range of a
    // double. The two handlers thus fail in different functions, and each report must carry the
    // event and control it came from.
    timer.onTimer = [] { toInteger(1e6); };
    harness.fire(timer);
    get<OptionButton>("Option2").onClick = [] { Val("1e400"); };
    harness.click(get<OptionButton>("Option2"));
    ASSERT_EQ(harness.errors().size(), 2u);
    EXPECT_NE(harness.errors()[0].find("Timer of Timer1"), std::string::npos) << harness.errors()[0];
    EXPECT_NE(harness.errors()[1].find("Click of Option2"), std::string::npos) << harness.errors()[1];
    EXPECT_EQ(get<OptionButton>("Option2").value(), True) << "the pupil's choice stands though its handler failed";
}

TEST_F(Dispatch, AnErrorInANestedHandlerStopsThatHandlerAloneAndTheOuterOneGoesOn)
{
    auto& go = get<CommandButton>("Command1");
    auto& inner = get<CommandButton>("Command2");
    std::vector<std::string> ran;
    go.onClick = [&] {
        ran.push_back("outer");
        for (int k = 0; k < 5; ++k) DoEvents();
        ran.push_back("outer after loop");
    };
    inner.onClick = [&] {
        ran.push_back("inner");
        toInteger(1e6);
        ran.push_back("inner after error");
    };

    // atPump takes an absolute pump number, hence the sum with pumps(). The click has to be
    // scheduled before the outer one, since click(go) returns only when the whole handler is done.
    // The inner handler runs within the second of the five DoEvents calls, and the loop then makes
    // the other three.
    harness.atPump(harness.pumps() + 2, [&] { harness.click(inner); });
    harness.click(go);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner", "outer after loop"}));
    ASSERT_EQ(harness.errors().size(), 1u);
    EXPECT_NE(harness.errors()[0].find("Click of Command2"), std::string::npos) << harness.errors()[0];
    EXPECT_FALSE(harness.ended());
}

TEST_F(Dispatch, EndInANestedHandlerUnwindsEveryHandler)
{
    auto& go = get<CommandButton>("Command1");
    auto& stop = get<CommandButton>("Command2");
    std::vector<std::string> ran;
    int pumped = 0;
    go.onClick = [&] {
        ran.push_back("outer");
        for (int k = 0; k < 1000; ++k) {
            DoEvents();
            ++pumped;
        }
        ran.push_back("outer after loop");
    };
    stop.onClick = [&] {
        ran.push_back("inner");
        End();
        ran.push_back("inner after End");
    };
    int ticks = 0;
    get<Timer>("Timer1").onTimer = [&] { ++ticks; };

    // The third DoEvents runs the inner handler. End leaves through that call, so ++pumped is
    // reached only after the first two pumps and the other rounds of the loop never happen.
    harness.atPump(harness.pumps() + 3, [&] { harness.click(stop); });
    harness.click(go);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(pumped, 2) << "the pump that ran the inner handler does not return into the loop";
    EXPECT_TRUE(harness.ended());
    // End unwinds the handlers without being reported as an error.
    EXPECT_TRUE(harness.errors().empty());

    // Both buttons and the timer still have their handlers, but none may start once the program
    // has ended: ran keeps its two entries and ticks stays 0.
    harness.click(go);
    harness.click(stop);
    harness.fire(get<Timer>("Timer1"));
    EXPECT_EQ(ran.size(), 2u) << "nothing runs after End";
    EXPECT_EQ(ticks, 0);
}

TEST_F(Dispatch, EndFromATopHandlerStopsAtOnce)
{
    auto& stop = get<CommandButton>("Command2");
    int after = 0;
    stop.onClick = [&] {
        End();
        // Not reached, because End does not return to its caller even when no other handler is
        // below it.
        ++after;
    };
    harness.click(stop);
    EXPECT_TRUE(harness.ended());
    EXPECT_EQ(after, 0);
}

// The pump and the clock --------------------------------------------------------

using Pump = SmallForm;

TEST_F(Pump, EachPumpAdvancesTheClockAndRunsItsScheduledActions)
{
    harness.setMsPerPump(7);
    const std::uint32_t start = GetTickCount();
    EXPECT_EQ(start, harness.clock());
    const long long first = harness.pumps();
    std::vector<long long> at;
    harness.atPump(first + 2, [&] { at.push_back(harness.pumps()); });
    // Scheduled for the same pump as the action above; the minus sign tells the two apart, so the
    // expected list also fixes that they run in the order they were scheduled. Inside an action
    // pumps() already counts the current pump.
    harness.atPump(first + 2, [&] { at.push_back(-harness.pumps()); });

    DoEvents();
    EXPECT_TRUE(at.empty());
    EXPECT_EQ(GetTickCount(), start + 7);
    DoEvents();
    EXPECT_EQ(at, (std::vector<long long>{first + 2, -(first + 2)}));
    DoEvents();
    EXPECT_EQ(at.size(), 2u) << "a scheduled action runs once";
    // Three pumps of 7 ms make 21; advanceClock then adds its 1000 ms on top, giving 1021.
    EXPECT_EQ(GetTickCount(), start + 21);
    EXPECT_EQ(harness.pumps(), first + 3);

    harness.advanceClock(1000);
    EXPECT_EQ(GetTickCount(), start + 1021);
}

TEST_F(Pump, TickCountWrapsAtThirtyTwoBits)
{
    harness.setClock(0xFFFFFFF0u);
    harness.setMsPerPump(10);
    DoEvents();
    // 0xFFFFFFF0 + 10 is 0xFFFFFFFA. Ten more would be 0x100000004, of which 32 bits keep 4.
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFAu);
    DoEvents();
    EXPECT_EQ(GetTickCount(), 4u);
    // A lesson measures elapsed time by subtraction, which stays right across the wrap.
    EXPECT_EQ(GetTickCount() - 0xFFFFFFF0u, 20u);
}

TEST_F(Pump, AClickScheduledAtAPumpRunsInsideTheLoopThatPumps)
{
    auto& go = get<CommandButton>("Command1");
    auto& stop = get<CommandButton>("Command2");
    bool stopped = false;
    int loops = 0;
    stop.onClick = [&] { stopped = true; };
    go.onClick = [&] {
        // The time limit ends the loop should the click never come: at 10 ms a pump that would
        // take 100 rounds, so a count of 5 proves that the click stopped it.
        const std::uint32_t until = GetTickCount() + 1000;
        while (!stopped && GetTickCount() < until) {
            DoEvents();
            ++loops;
        }
    };
    harness.setMsPerPump(10);
    harness.atPump(harness.pumps() + 5, [&] { harness.click(stop); });
    harness.click(go);
    EXPECT_TRUE(stopped);
    // Unlike End, an ordinary nested handler returns into the loop: the fifth DoEvents comes back,
    // ++loops counts it, and only then does the condition see stopped.
    EXPECT_EQ(loops, 5);
    EXPECT_FALSE(harness.ended());
}

} // namespace
