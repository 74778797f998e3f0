// The motion-graph lesson in a storm: a seeded pupil clicks every control, fast and at
// any moment, inside runs as well as between them, and types whatever comes to mind
// into the speed list. The clock moves only when the lesson pumps events, or when the
// pupil lets time pass, so nothing here sleeps. After every act and at every pump the
// lesson must still be whole: running, within its bounds, with no error but those a
// speed text too large for a Long causes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "forms/text.h"
#include "storm.h"
#include "train/form1.h"

namespace {

using forms::CommandButton;
using forms::testing::Harness;
using forms::testing::Image;
using train::Form1;

// Speed texts, grouped by what they do to the wait of a step.
// clang-format off
const std::vector<std::string> quickSpeeds = {
    "0", "1", "2", "3", "01", "0.5", "1.5", "2.5", "1.4", "-5", "-0", "", "+", "-", ".", "+.", "e5", "nan", "NaN", "inf", "-inf",
    "&H7FFFFFFF", "&O17", "0x10", "1,5", " 1", "\t2", "  3  ", "1e-400", "3e0", "0.3e1",
    "\uFF11", "\uFF12", "\uFF11\uFF0E\uFF15", "\uFF0D\uFF13", "\u3000\uFF12", "\u4E09", "1\u79D2", "\u0661\u0662", "\U0001D7D0", "\u2162",
    "\x01", "2\x7F", "1\n", "\r\n", "\x1B[2J", "\xFF\xFE", std::string("1\0" "9", 3), "2\xE3\x80", "\xE3\x80\x80" "1",
    std::string(300, '0') + "1", "0." + std::string(500, '0') + "1", std::string(2000, ' ') + "2", "-" + std::string(100, '0'),
};
// clang-format on
const std::vector<std::string> slowSpeeds = {" 20", "\uFF12\uFF10", "20", "10", "40", "05", "12.5"};
// Too large for a Long, or for a double: the run that reads it stops with the overflow.
// clang-format off
const std::vector<std::string> overflowingSpeeds = {
    "1e400", "2147483648", "-2147483649", "2147483647.5", "1e10", "-1e10", "\uFF11\uFF45\uFF14\uFF10\uFF10",
    std::string(40, '9'), "1" + std::string(400, '0'), "-" + std::string(400, '9'), std::string(20000, '7'),
};
// clang-format on
// Long waits that only time passing ends.
const std::vector<std::string> longSpeeds = {"2147483647", "1e9", "99999", "2147483646.5", "-2147483648"};

// What a run can do to a moving mark: a range, or one of a few places.
struct Range {
    const char* what;
    float (*get)(const Form1&);
    float lo, hi;
};
struct Places {
    const char* what;
    float (*get)(const Form1&);
    std::vector<float> places;
};

// The train climbs 368 - t*t/60 for t from -40 (a train-only run can be sent there by
// an inner run stopped in its first step) to 120, the runner 368 - t and the car
// 368 - 2t; the marks lie level with them or at their resting places.
const Range ranges[] = {
    {"Shape1(0).Top", [](const Form1& f) { return f.Shape1(0).top(); }, 128, 368},
    {"Shape1(1).Top", [](const Form1& f) { return f.Shape1(1).top(); }, 248, 408},
    {"Shape1(2).Top", [](const Form1& f) { return f.Shape1(2).top(); }, 128, 448},
    {"Line3(0).Y1", [](const Form1& f) { return f.Line3(0).y1(); }, 133, 373},
    {"Line4(0).Y1", [](const Form1& f) { return f.Line4(0).y1(); }, 133, 453},
    {"Line3(1).X2", [](const Form1& f) { return f.Line3(1).x2(); }, 10, 170},
    {"Line3(1).Y1", [](const Form1& f) { return f.Line3(1).y1(); }, 60, 368},
    {"Line4(1).X2", [](const Form1& f) { return f.Line4(1).x2(); }, 10, 170},
    {"Line4(1).Y1", [](const Form1& f) { return f.Line4(1).y1(); }, 60, 380},
    {"Line6.X1", [](const Form1& f) { return f.Line6.x1(); }, 10, 170},
    {"Line6.X2", [](const Form1& f) { return f.Line6.x2(); }, 10, 170},
    {"Text2.Left", [](const Form1& f) { return f.Text2.left(); }, -10, 168},
};
const Places places[] = {
    {"Line3(0).X1", [](const Form1& f) { return f.Line3(0).x1(); }, {120, 260}},
    {"Line3(0).X2", [](const Form1& f) { return f.Line3(0).x2(); }, {144, 400}},
    {"Line4(0).X1", [](const Form1& f) { return f.Line4(0).x1(); }, {120, 302, 342}},
    {"Line4(0).X2", [](const Form1& f) { return f.Line4(0).x2(); }, {144, 400}},
    {"Line3(1).X1", [](const Form1& f) { return f.Line3(1).x1(); }, {0, 8}},
    {"Line4(1).X1", [](const Form1& f) { return f.Line4(1).x1(); }, {0, 40}},
    {"Line6.Y1", [](const Form1& f) { return f.Line6.y1(); }, {10, 368}},
    {"Line6.Y2", [](const Form1& f) { return f.Line6.y2(); }, {300, 368}},
    {"Text2.Top", [](const Form1& f) { return f.Text2.top(); }, {325, 352}},
};
// What the storm must not touch: (control, which of its four coordinates may move).
struct Moving {
    const char* name;
    bool coordinate[4]; // left/x1, top/y1, width/x2, height/y2
};
// clang-format off
const Moving moving[] = {
    {"Shape1(0)", {false, true, false, false}}, {"Shape1(1)", {false, true, false, false}}, {"Shape1(2)", {false, true, false, false}},
    {"Text2", {true, true, false, false}},      {"Line3(0)", {true, true, true, true}},     {"Line3(1)", {true, true, true, true}},
    {"Line4(0)", {true, true, true, true}},     {"Line4(1)", {true, true, true, true}},     {"Line6", {true, true, true, true}},
};
// clang-format on

// A time text as a step writes it, or the initial screen's "0.0".
bool isTimeText(const std::string& text)
{
    if (text == "0.0") return true;
    if (text.size() < 3 || (text.compare(text.size() - 2, 2, ".0") != 0 && text.compare(text.size() - 2, 2, ".5") != 0))
        return false;
    const double seconds = forms::Val(text);
    return seconds >= -20 && seconds <= 60;
}

class Storm {
public:
    enum Act { Run, Next, Initial, Tick, Pick, Type, Time, Key, Quit };

    // `quitAt` is the act at which the pupil presses 終了 (or the first after the acts
    // or the pumps are spent), or -1 for never.
    Storm(Harness& pupil, Form1& form, std::uint32_t seed, long acts, long long pumps, long quitAt = -1)
        : pupil_(pupil), f_(form), dice_(seed), actsLeft_(acts), pumpLimit_(pumps), quitAt_(quitAt)
    {
        for (const forms::Control* c : f_.controls()) {
            Fixed was = snapshot(*c);
            for (const Moving& m : moving)
                if (c->name() == m.name) std::copy(std::begin(m.coordinate), std::end(m.coordinate), was.moves);
            fixed_.push_back(was);
        }
        pupil_.onEveryPump([this](long long) { duringRun(); });
        newMood();
    }

    // Acts at the top level until the acts or the pumps are spent, then lets every run
    // that is still going play out, pressing 次 at every pump.
    void play()
    {
        while (fault_.empty() && !quit_ && (!spent() || quitAt_ >= 0)) {
            act();
            check(false);
        }
        draining_ = true;
    }

    // The quit act closes the window instead of pressing 終了.
    bool quitByClosing = false;

    const std::string& fault() const { return fault_; }
    int deepest() const { return deepest_; }
    long pausedPumps() const { return pausedPumps_; }
    bool quitInRun() const { return quitDepth_ > 0; }

private:
    struct Fixed {
        const forms::Control* control;
        float at[4];
        bool visible, enabled;
        bool moves[4] = {};
    };

    static Fixed snapshot(const forms::Control& c)
    {
        const auto at = forms::testing::placeOf(c);
        return {&c, {at[0], at[1], at[2], at[3]}, c.visible(), c.enabled()};
    }

    bool spent() const { return actsLeft_ <= 0 || pupil_.pumps() >= pumpLimit_; }

    void newMood()
    {
        rate_ = dice_.oneOf<double>({0.05, 0.2, 0.5, 1.0});
        weights_ = {dice_.oneOf<int>({1, 3, 10}), dice_.oneOf<int>({4, 15}), dice_.oneOf<int>({1, 4}), 4, 2, 3, 1,
                    dice_.oneOf<int>({0, 3})};
    }

    void duringRun()
    {
        deepest_ = std::max(deepest_, f_.runsNested);
        if (f_.Command6.enabled() && f_.proceed == 0) ++pausedPumps_;
        if (draining_ || !fault_.empty() || (spent() && quitAt_ < 0)) {
            draining_ = true;
            drain();
        } else if (spent() || dice_.chance(rate_)) {
            act();
        }
        check(true);
    }

    // Ends every wait: 次 at every pump, no delay for the steps still to come, and
    // enough time passing to end any delay already begun. A pause can wait with 次
    // off: an inner manual run that left its pause through 初期画面 and was then
    // stopped by an overflowing speed leaves proceed at 0 with 次 disabled, and only
    // 初期画面 or a new run lets the outer pause go.
    void drain()
    {
        if (quit_) return;
        // Every run still going plays at most its 161 steps, and one more stretch from
        // step 8 for each 初期画面 pressed here; far more pumps than that is a wedge.
        // Quitting then unwinds the runs, so that the storm fails rather than hangs.
        if (++drained_ > 100000) {
            if (fault_.empty())
                fault_ =
                    "the runs did not end while 次 was pressed at every pump, and 初期画面 whenever 次 was off" + diary_.tail();
            quit_ = true;
            pupil_.click(f_.end);
            return;
        }
        pupil_.click(f_.Command6.enabled() ? f_.Command6 : f_.Command3);
        if (f_.Combo1.text() != "0") pupil_.type(f_.Combo1, "0");
        pupil_.advanceClock(0x7FFFFFFFu);
    }

    void act()
    {
        if (++acted_ % 200 == 0) newMood();
        --actsLeft_;
        const Act a = quitAt_ >= 0 && (acted_ >= quitAt_ || spent()) ? Quit : static_cast<Act>(dice_.weighted(weights_));
        const std::string where = "pump " + std::to_string(pupil_.pumps()) + ", depth " + std::to_string(f_.runsNested) + ", t " +
                                  std::to_string(f_.t.value()) + ": ";
        CommandButton* const runs[] = {&f_.Command1, &f_.Command4, &f_.Command2, &f_.Command5, &f_.Command7, &f_.Command8};
        forms::CheckBox* const boxes[] = {&f_.Check1, &f_.Check2, &f_.Check3, &f_.Check4};
        switch (a) {
        case Run: {
            CommandButton& button = *runs[dice_.below(6)];
            diary_.note(where + "run " + button.name());
            pupil_.click(button);
            break;
        }
        case Next:
            diary_.note(where + "次");
            pupil_.click(f_.Command6);
            break;
        case Initial:
            diary_.note(where + "初期画面");
            pupil_.click(f_.Command3);
            break;
        case Tick: {
            forms::CheckBox& box = *boxes[dice_.below(4)];
            diary_.note(where + "tick " + box.name());
            pupil_.click(box);
            break;
        }
        case Pick: {
            const int index = dice_.below(5);
            diary_.note(where + "pick item " + std::to_string(index));
            f_.Combo1.pick(index);
            break;
        }
        case Type: {
            const int group = dice_.weighted({85, 7, 6, 2});
            const auto& corpus = group == 0 ? quickSpeeds : group == 1 ? slowSpeeds : group == 2 ? overflowingSpeeds : longSpeeds;
            const std::string text = dice_.oneOf(corpus);
            diary_.note(where + "type " + storm::printable(text));
            pupil_.type(f_.Combo1, text);
            break;
        }
        case Time: {
            const std::uint32_t ms = dice_.chance(0.5) ? dice_.any(0, 100) : dice_.any(1u << 20, 0x7FFFFFFFu);
            diary_.note(where + "time passes, " + std::to_string(ms) + " ms");
            pupil_.advanceClock(ms);
            break;
        }
        // clang-format off
        case Key: {
            // The keyboard: focus moves, Space presses what has the focus, arrows move
            // through the speed list. Space is kept from the quit button, which only the
            // quit act presses, and from the time display, which a step overwrites.
            const std::string key = dice_.oneOf<std::string>({"Tab", "Backtab", "Space", "Up", "Down", "Left", "Right", "Return"});
            const forms::testing::Accessible focused = pupil_.focused();
            if (key == "Space" && (focused.name == f_.end.caption() || focused.role == "edit")) break;
            diary_.note(where + "key " + key + " on " + storm::printable(focused.name));
            pupil_.press(key);
            break;
        }
        // clang-format on
        case Quit:
            diary_.note(where + (quitByClosing ? "the window closed" : "終了"));
            quit_ = true;
            quitDepth_ = f_.runsNested;
            if (quitByClosing) pupil_.close(f_);
            else pupil_.click(f_.end);
            break;
        }
    }

    void check(bool inRun)
    {
        if (!fault_.empty()) return;
        std::string v = violation(inRun);
        if (v.empty()) return;
        fault_ = v + "\n  after act " + std::to_string(acted_) + ", at pump " + std::to_string(pupil_.pumps()) +
                 "; the last acts:" + diary_.tail();
    }

    static bool allowedError(const std::string& line)
    {
        static const std::vector<std::string> allowed = [] {
            std::vector<std::string> lines;
            for (const char* run : {"Command1", "Command2", "Command4", "Command5", "Command7", "Command8"})
                lines.push_back(std::string("lesson: overflow in Click of ") + run + "; that handler was stopped");
            return lines;
        }();
        return std::find(allowed.begin(), allowed.end(), line) != allowed.end();
    }

    std::string violation(bool inRun) const
    {
        const Form1& f = f_;
        if (pupil_.ended() && !quit_) return "the program ended, yet 終了 was never pressed";
        // Only the lines added since the last look: there are thousands by the end.
        for (const auto& errors = pupil_.errors(); errorsSeen_ < errors.size(); ++errorsSeen_)
            if (!allowedError(errors[errorsSeen_])) return "an error escaped its handler: " + errors[errorsSeen_];
        if (quit_) return {};
        const int t = f.t.value();
        if (t < -40 || t > 121 + Form1::maxNestedRuns) return "t = " + std::to_string(t);
        if (f.proceed != 0 && f.proceed != 1) return "proceed = " + std::to_string(f.proceed.value());
        if (f.runsNested < (inRun ? 1 : 0) || f.runsNested > Form1::maxNestedRuns)
            return "runs nested " + std::to_string(f.runsNested);
        for (const Range& r : ranges) {
            const float v = r.get(f);
            if (!std::isfinite(v) || v < r.lo || v > r.hi) return std::string(r.what) + " = " + std::to_string(v);
        }
        for (const Places& p : places) {
            const float v = p.get(f);
            if (std::find(p.places.begin(), p.places.end(), v) == p.places.end())
                return std::string(p.what) + " = " + std::to_string(v);
        }
        for (forms::Line* line : {&f.Line3(0), &f.Line3(1), &f.Line4(0), &f.Line4(1)})
            if (line->y2() != line->y1()) return line->name() + " is not level";
        for (const Fixed& was : fixed_) {
            const Fixed now = snapshot(*was.control);
            for (int k = 0; k < 4; ++k)
                if (!was.moves[k] && now.at[k] != was.at[k])
                    return was.control->name() + " moved: coordinate " + std::to_string(k) + " is " + std::to_string(now.at[k]);
            if (now.visible != was.visible) return was.control->name() + " changed its visibility";
            if (now.enabled != was.enabled && was.control != &f.Command6) return was.control->name() + " changed Enabled";
        }
        if (!isTimeText(f.Text1.text())) return "Text1 shows " + storm::printable(f.Text1.text());
        if (!isTimeText(f.Text2.text())) return "Text2 shows " + storm::printable(f.Text2.text());
        return {};
    }

    Harness& pupil_;
    Form1& f_;
    storm::Dice dice_;
    storm::Diary diary_;
    long actsLeft_;
    long long pumpLimit_;
    long quitAt_;
    long acted_ = 0;
    bool draining_ = false;
    long drained_ = 0;
    bool quit_ = false;
    int quitDepth_ = 0;
    double rate_ = 0;
    std::vector<int> weights_;
    int deepest_ = 0;
    long pausedPumps_ = 0;
    std::vector<Fixed> fixed_;
    mutable size_t errorsSeen_ = 0;
    std::string fault_;
};

struct Pictures {
    Image gamen, window;
};

Pictures picturesOf(Harness& pupil, Form1& form) { return {pupil.render(form.gamen), pupil.render(form)}; }

TEST(TrainStorm, NothingAPupilDoesBreaksTheLessonAndTheInitialScreenRestoresIt)
{
    const std::uint32_t seed = storm::seed();
    SCOPED_TRACE(storm::replay(seed));
    Pictures afterStorm;
    std::vector<storm::Placed> placesAfterStorm;
    {
        Harness pupil;
        Form1 form;
        pupil.start(form);
        Storm storm(pupil, form, seed, 30000, 400000);
        storm.play();
        ASSERT_TRUE(storm.fault().empty()) << storm.fault();
        EXPECT_EQ(form.runsNested, 0);
        // The storm went where the faults would be: to the nesting bound and into pauses.
        EXPECT_EQ(storm.deepest(), Form1::maxNestedRuns);
        EXPECT_GT(storm.pausedPumps(), 0);

        pupil.click(form.Command3);
        EXPECT_EQ(form.t, 7);
        EXPECT_EQ(form.proceed, 1);
        EXPECT_FALSE(form.Command6.enabled());
        // The pupil's own choices stay; put them back as a fresh start has them.
        for (forms::CheckBox* box : {&form.Check1, &form.Check2, &form.Check3, &form.Check4})
            if (box->value() == 1) pupil.click(*box);
        pupil.type(form.Combo1, "20");
        // The keyboard focus back where a fresh start puts it, on 初期画面.
        for (int k = 0; k < 40 && pupil.focused().name != form.Command3.caption(); ++k) pupil.press("Tab");
        afterStorm = picturesOf(pupil, form);
        placesAfterStorm = storm::placesOf(form);
    }
    Harness pupil;
    Form1 form;
    pupil.start(form);
    const Pictures fresh = picturesOf(pupil, form);
    // Marks parked out of sight count too.
    EXPECT_TRUE(storm::samePlaces(placesAfterStorm, storm::placesOf(form)));
    EXPECT_TRUE(storm::samePicture(afterStorm.gamen, fresh.gamen, "train-gamen"));
    // The speed list is left out: a text typed earlier that was too wide for the box
    // leaves it scrolled, and "20" is a pixel wider than the box shows, so it sits a
    // pixel further left than in a box that never scrolled.
    const auto list = form.Combo1.pixelRect();
    EXPECT_TRUE(
        storm::samePicture(storm::without(afterStorm.window, {list}), storm::without(fresh.window, {list}), "train-window"));
}

// 終了, or the window's close box on every other round.
TEST(TrainStorm, QuitOrClosingEndsTheProgramFromAnyDepthOfTheStorm)
{
    const std::uint32_t seed = storm::seed();
    int quitInRuns = 0;
    for (std::uint32_t round = 0; round < 8; ++round) {
        const std::uint32_t roundSeed = seed + 7919 * (round + 1);
        SCOPED_TRACE(storm::replay(seed) + ", round " + std::to_string(round));
        Harness pupil;
        Form1 form;
        pupil.start(form);
        const long acts = 3000;
        Storm storm(pupil, form, roundSeed, acts, 100000, acts / 2 + storm::Dice(roundSeed).below(acts / 2));
        storm.quitByClosing = round % 2 == 1;
        storm.play();
        ASSERT_TRUE(storm.fault().empty()) << storm.fault();
        ASSERT_TRUE(pupil.ended());
        EXPECT_EQ(form.runsNested, 0) << "every run unwound";
        quitInRuns += storm.quitInRun();
        // Nothing runs after the end.
        const auto t = form.t;
        const std::string time = form.Text1.text();
        pupil.click(form.Command2);
        pupil.click(form.Command3);
        EXPECT_EQ(form.t, t);
        EXPECT_EQ(form.Text1.text(), time);
    }
    EXPECT_GT(quitInRuns, 0) << "終了 was pressed inside a run at least once";
}

// Found by the storm: a pause could wait with 次 disabled. An inner manual run that
// left its own pause because 初期画面 was pressed used up the proceed that 初期画面
// set, and 次 stayed off; when a speed too large for a Long then stopped that run, the
// outer run's pause waited for a 次 that could not be pressed. Such a speed now waits
// the longest a Long allows instead: the inner run goes on, reaches its next pause,
// which turns 次 on again, and both runs end with presses of 次.
TEST(TrainStormFindings, ASpeedTooLargeInsideANestedRunLeavesNoPauseWithoutNext)
{
    Harness pupil;
    Form1 form;
    pupil.start(form);
    pupil.type(form.Combo1, "0"); // with no delay, runs pump only in their pauses
    enum { Outer, Inner, Waiting, Released } stage = Outer;
    int waitingPumps = 0, releasedPumps = 0;
    pupil.onEveryPump([&](long long) {
        switch (stage) {
        case Outer: // Command4 waits at step 20: Command5 inside it
            if (form.t == 20) {
                stage = Inner;
                pupil.click(form.Command5);
            }
            break;
        case Inner: // Command5 waits at step -20: an overflowing speed, then 初期画面
            if (form.runsNested == 2 && form.t == -20) {
                stage = Waiting;
                pupil.type(form.Combo1, "1e400");
                pupil.click(form.Command3);
            }
            break;
        case Waiting: // the inner run waits in its step 8, the longest wait there is
            EXPECT_EQ(form.runsNested, 2);
            EXPECT_EQ(form.t, 8);
            if (++waitingPumps == 100) {
                stage = Released;
                pupil.type(form.Combo1, "0");
                pupil.advanceClock(0x80000000u);
            }
            break;
        case Released:
            // A run that never lets its pause go is ended, so that the test fails, not hangs.
            pupil.click(++releasedPumps < 10000 ? form.Command6 : form.end);
            break;
        }
    });
    pupil.click(form.Command4);
    ASSERT_FALSE(pupil.ended()) << "次 let every pause go";
    ASSERT_EQ(stage, Released);
    EXPECT_EQ(waitingPumps, 100);
    EXPECT_TRUE(pupil.errors().empty());
    EXPECT_EQ(form.t, 122) << "the inner run ended at 121, the outer one step later";
    EXPECT_EQ(form.runsNested, 0);
}

} // namespace
