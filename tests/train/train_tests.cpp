// What the motion-graph lesson does, on the core. The clock moves only when the lesson
// pumps events, so every wait is counted in pumps and nothing here sleeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/train/lesson.h"

namespace {

using namespace lesson_tests;

// Window and layout ------------------------------------------------------------------

TEST_F(Lesson, CaptionsAreExactlyTheLessonsCharacters)
{
    EXPECT_EQ(form->caption(), "\uFF14.関数 (by q.Zanvo)");
    // U+3000 is the full-width space, and the U+FFxx characters in the runner's captions are
    // half-width katakana. Both look much like other characters in an editor, so they are written
    // as escapes; typing an ordinary space or full-width katakana in their place fails the
    // comparison.
    const std::pair<CommandButton*, const char*> buttons[] = {
        {&form->Command3, "初期画面"},
        {&form->Command1, " 列\u3000車 自動"},
        {&form->Command4, " 列\u3000車 手動"},
        {&form->Command2, " 列車\u30FB\uFF97\uFF9D\uFF85\uFF70 自動"},
        {&form->Command5, " 列車\u30FB\uFF97\uFF9D\uFF85\uFF70 手動"},
        {&form->Command6, "次"},
        {&form->Command7, "列車\u30FB自動車\u3000自動"},
        {&form->Command8, "列車\u30FB自動車手動"},
        {&form->end, "終了"},
    };
    for (const auto& [button, caption] : buttons) EXPECT_EQ(button->caption(), caption) << button->name();
    // clang-format off
    const std::pair<forms::Label*, const char*> labels[] = {
        {&form->Label6, "関数の利用"}, {&form->Label1, "時間"}, {&form->Label2, "秒"},
        {&form->Label4, "列車"}, {&form->Label5, "\uFF97\uFF9D\uFF85\uFF70"}, {&form->Label11, "自動車"},
        {&form->Label8, "グ\u3000ラ\u3000フ"}, {&form->Label7, "位\u3000\u3000 置"}, {&form->Label9, "時\u3000\u3000間"},
        {&form->Label10, "値"}, {&form->Label3, "表示速度"},
    };
    // clang-format on
    for (const auto& [label, caption] : labels) EXPECT_EQ(label->caption(), caption) << label->name();
    EXPECT_EQ(form->Combo1.list(), (std::vector<std::string>{"01", "05", "10", "20", "40"}));
    EXPECT_EQ(form->Combo1.text(), "20");
}

TEST_F(Lesson, EverythingWorksInPixelsOfItsContainer)
{
    EXPECT_EQ(form->scaleMode(), forms::ScaleMode::Pixels);
    EXPECT_EQ(form->gamen.scaleMode(), forms::ScaleMode::Pixels);
    EXPECT_EQ(form->clientWidth(), 697);
    EXPECT_EQ(form->clientHeight(), 454);
    // The graph box less its two-pixel border: rows 352 and 368 are out of sight.
    EXPECT_EQ(form->gamen.clientWidth(), 277);
    EXPECT_EQ(form->gamen.clientHeight(), 349);
    EXPECT_EQ(form->gamen.drawWidth(), 2);
    // The outer rectangle, border included: 281 less two pixels on each side gives the 277 above,
    // and 353 less four gives 349.
    const auto box = form->gamen.pixelRect();
    EXPECT_EQ((std::vector<int>{box.x, box.y, box.w, box.h}), (std::vector<int>{400, 72, 281, 353}));
    const auto button = form->Command5.pixelRect();
    EXPECT_EQ((std::vector<int>{button.x, button.y, button.w, button.h}), (std::vector<int>{96, 200, 81, 41}));
    // The train's level line is two controls, since it crosses two containers: piece 0 is drawn on
    // the window and piece 1 inside the graph box, each in its own container's coordinates.
    EXPECT_EQ(form->Line3(1).container(), &form->gamen);
    EXPECT_EQ(form->Line3(0).container(), form.get());
    EXPECT_EQ(form->Line1.x1(), 376);
    EXPECT_EQ(form->Line1.borderWidth(), 5);
    EXPECT_EQ(form->Line2(1).borderStyle(), forms::BorderStyle::Dash);
    EXPECT_EQ(form->Shape1(0).shape(), forms::Shape::Square);
    EXPECT_EQ(form->Shape1(1).shape(), forms::Shape::Circle);
    for (auto* box : {&form->Check1, &form->Check2, &form->Check3, &form->Check4}) EXPECT_EQ(box->value(), 0);
}

// Only a check box's box shows; the label to its left names it, on the same line. A
// box moved off its label's line is still drawn where its row says, so this compares
// the rows themselves.
TEST(Layout, EveryCheckBoxStandsLevelWithTheLabelToItsLeft)
{
    using forms::Kind;
    using forms::Row;
    // Counted so that the test cannot pass by finding no check box at all in the rows.
    int boxes = 0;
    for (const Row& box : train::layout::rows) {
        if (box.kind != Kind::CheckBox) continue;
        ++boxes;
        const Row* label = nullptr;
        for (const Row& r : train::layout::rows) {
            // A candidate shares the box's container and ends at or before the box's left edge.
            const bool leftOfBox = r.kind == Kind::Label && r.in == box.in && r.left + r.width <= box.left;
            // The two vertical extents must overlap by at least a pixel; merely touching is not
            // enough. A label from 100 to 120 is not on the line of a box whose top is 120.
            const bool sameLine = r.top < box.top + box.height && box.top < r.top + r.height;
            // Of several candidates the one furthest right wins, which is the nearest to the box.
            if (leftOfBox && sameLine && (!label || r.left > label->left)) label = &r;
        }
        ASSERT_NE(label, nullptr) << box.name << " has no label to its left";
        // Overlap only finds the label; standing level asks for equal tops, so a box one pixel off
        // is paired with its label and then fails here.
        EXPECT_EQ(box.top, label->top) << box.name << " against " << label->name;
    }
    EXPECT_EQ(boxes, 4);
}

// Runs: places, graph points, time texts ---------------------------------------------

struct Expected {
    // Steps are half seconds: step 21 is shown as " 10.5" and step -1 as "-0.5". The first place
    // of the text holds either a blank or the minus sign.
    int step;
    const char* time;
    // From step 0 the train's top is 368 - step * step / 60, so step 60 gives 368 - 60 = 308 and
    // step 120 gives 368 - 240 = 128. The runner's is 368 - step and the car's 368 - 2 * step,
    // neither lower on the screen than 408. In runs without a second object the zeros are fillers
    // that no check reads.
    float train, second;                    // tops
    // A graph point lies at x = 50 + step and 68 pixels above the object's top in the window's
    // numbers: a train at 308 is plotted at y = 240, a runner at 408 at y = 340.
    float trainX, trainY, secondX, secondY; // graph points
};

struct MemberCase {
    const char* name;
    // A function rather than a pointer to the button, because this table is built before any test
    // has a form to point into.
    CommandButton& (*button)(Form1&);
    int second; // index in Shape1, 0 for none
    // The step the run begins at. Runs end at step 120, so a run has 121 - first steps: 161 when
    // it starts at -40.
    int first;
    std::vector<Expected> rows;
};

// Worked in double and rounded once to float, as in the check of every step below; the comparisons
// are exact, so a second rounding on the way could fail them.
const float step1Top = static_cast<float>(368 - 1.0 / 60), step1Y = static_cast<float>(300 - 1.0 / 60);

// Each train-only run follows a run with a second object, and each runner run a car
// run, so that what a run never touches is seen back at rest.
// clang-format off
const MemberCase members[] = {
    {"Command1", [](Form1& f) -> CommandButton& { return f.Command1; }, 0, 0,
     {{0, " 0.0", 368, 0, 50, 300, 0, 0},
      {1, " 0.5", step1Top, 0, 51, step1Y, 0, 0},
      {21, " 10.5", static_cast<float>(368 - 441.0 / 60), 0, 71, static_cast<float>(300 - 441.0 / 60), 0, 0},
      {60, " 30.0", 308, 0, 110, 240, 0, 0},
      {120, " 60.0", 128, 0, 170, 60, 0, 0}}},
    {"Command2", [](Form1& f) -> CommandButton& { return f.Command2; }, 1, -40,
     {{-40, "-20.0", 368, 408, 50, 300, 10, 340},
      {-1, "-0.5", 368, 369, 50, 300, 49, 301},
      {0, " 0.0", 368, 368, 50, 300, 50, 300},
      {60, " 30.0", 308, 308, 110, 240, 110, 240},
      {120, " 60.0", 128, 248, 170, 60, 170, 180}}},
    {"Command4", [](Form1& f) -> CommandButton& { return f.Command4; }, 0, 0,
     {{1, " 0.5", step1Top, 0, 51, step1Y, 0, 0}, {120, " 60.0", 128, 0, 170, 60, 0, 0}}},
    {"Command7", [](Form1& f) -> CommandButton& { return f.Command7; }, 2, -20,
     {{-20, "-10.0", 368, 408, 50, 300, 30, 340},
      {1, " 0.5", step1Top, 366, 51, step1Y, 51, 298},
      {120, " 60.0", 128, 128, 170, 60, 170, 60}}},
    {"Command5", [](Form1& f) -> CommandButton& { return f.Command5; }, 1, -40,
     {{-10, "-5.0", 368, 378, 50, 300, 40, 310}, {120, " 60.0", 128, 248, 170, 60, 170, 180}}},
    {"Command8", [](Form1& f) -> CommandButton& { return f.Command8; }, 2, -20,
     {{-20, "-10.0", 368, 408, 50, 300, 30, 340}, {120, " 60.0", 128, 128, 170, 60, 170, 60}}},
};
// clang-format on

TEST_F(Lesson, EachRunMovesAndPlotsItsObjectsStepByStep)
{
    for (const MemberCase& m : members) {
        SCOPED_TRACE(m.name);
        // The records are keyed or appended by step. Left over from the run before, they could
        // answer for a step that this run never reached, or spoil the count of steps.
        seen.clear();
        steps.clear();
        pumpsAt.clear();
        press(form->Command3);
        // The same form serves all the members, and ticking a box that is already ticked clears
        // it, so the boxes are ticked only when Check1 is found clear.
        if (form->Check1.value() == 0) tickAll();
        speed("1"); // one pump at least in every step, to look at it
        press(m.button(*form));

        EXPECT_EQ(steps.front(), m.first);
        EXPECT_EQ(steps.back(), 120);
        // The first step, the last step and the count are checked together: a run from -40 that
        // skipped or repeated a step would still have the right ends but not 161 entries.
        EXPECT_EQ(static_cast<int>(steps.size()), 121 - m.first) << "every step once, in order";
        // t is the run's own counter and stops one past the last step, 120.
        EXPECT_EQ(form->t, 121);

        for (const Expected& e : m.rows) {
            SCOPED_TRACE("step " + std::to_string(e.step));
            const Snapshot& s = seen.at(e.step);
            EXPECT_EQ(s.time, e.time);
            EXPECT_EQ(s.train, e.train);
            EXPECT_EQ(s.trainPointX, e.trainX);
            EXPECT_EQ(s.trainPointY, e.trainY);
            // The window piece of the train's line, level with it.
            EXPECT_EQ(s.trainLineX1, 260);
            EXPECT_EQ(s.trainLineY, e.train + 5);
            // A train-only run must leave the second object's controls at their resting places,
            // even though the boxes are ticked and an earlier member may have moved them.
            if (m.second == 0) {
                EXPECT_EQ(s.runner, 408);
                EXPECT_EQ(s.car, 408);
                EXPECT_EQ(s.secondLineY, 360) << "the second object's line stays parked";
                EXPECT_EQ(s.secondPointY, 368);
            } else {
                EXPECT_EQ(m.second == 1 ? s.runner : s.car, e.second);
                EXPECT_EQ(m.second == 1 ? s.car : s.runner, 408) << "the other object stays at rest";
                EXPECT_EQ(s.secondLineX1, m.second == 1 ? 302 : 342);
                EXPECT_EQ(s.secondLineY, e.second + 5);
                EXPECT_EQ(s.secondPointX, e.secondX);
                EXPECT_EQ(s.secondPointY, e.secondY);
            }
        }
        // The train at every step from its start, against the formula worked in double
        // precision and rounded once to a Single: one worked in single precision differs.
        for (const auto& [t, s] : seen) {
            // Before step 0 the train stands still at 368, while the formula would already lift
            // it: at step -40 it gives about 341.3.
            if (t < 0) continue;
            // The order of the multiplications matters as well as the precision: multiplying t by
            // t first can round differently in the last bit, and the results are compared exactly.
            const double climbed = ((-1.0 / 60) * t) * t;
            EXPECT_EQ(s.train, static_cast<float>(climbed + 368)) << "step " << t;
            EXPECT_EQ(s.trainPointY, static_cast<float>(climbed + 300)) << "step " << t;
        }
        // The cursor and the value label follow the time at every step.
        for (const auto& [t, s] : seen) {
            // One pixel per step from x = 50 at time zero, so the cursor goes from 10 at step -40
            // to 170 at step 120. The value label starts 20 pixels to its left and keeps its
            // height.
            EXPECT_EQ(s.cursorX, t + 50) << t;
            EXPECT_EQ(s.cursorX2, t + 50) << t;
            EXPECT_EQ(s.label, s.time) << t;
            EXPECT_EQ(s.labelLeft, t + 30) << t;
            EXPECT_EQ(s.labelTop, 325) << t;
        }
        // A finished run leaves everything where its last step put it.
        EXPECT_EQ(form->Text1.text(), " 60.0");
        EXPECT_EQ(form->Line6.y1(), 10);
        EXPECT_EQ(form->Line6.y2(), 300);
        // The window's piece ends at 400, the left edge of the graph box, and the box's own piece
        // starts at its inner 0, so the two meet as one line.
        EXPECT_EQ(form->Line3(0).x2(), 400);
        EXPECT_EQ(form->Line3(1).x1(), 0);
        EXPECT_EQ(form->Line3(1).y2(), form->Line3(1).y1());
    }
    EXPECT_TRUE(pupil.errors().empty());
}

TEST_F(Lesson, BoxesTickedOrUntickedMidRunActFromTheNextStep)
{
    speed("1");
    // The hook runs at every pump with the step and the number of the pump within that step;
    // testing for the first pump makes each action happen once, after the step has been drawn.
    also = [this](int t, int here) {
        if (here != 1) return;
        if (t == -10) {
            tick(form->Check1);
            tick(form->Check3);
            tick(form->Check4);
        }
        if (t == 30) tick(form->Check3);
    };
    press(form->Command2);
    // 104 and 368 are the resting places: a box is looked at when a step is drawn, not when it is
    // ticked.
    EXPECT_EQ(seen.at(-10).cursorX, 104) << "not drawn for the step already shown";
    EXPECT_EQ(seen.at(-10).secondPointY, 368);
    // Step -9 is the first drawn with the boxes on: cursor and point at -9 + 50 = 41, the runner's
    // point at 300 + 9 = 309, the label at -9 + 30 = 21 reading -9 / 2.
    EXPECT_EQ(seen.at(-9).cursorX, 41);
    EXPECT_EQ(seen.at(-9).secondPointX, 41);
    EXPECT_EQ(seen.at(-9).secondPointY, 309);
    EXPECT_EQ(seen.at(-9).labelLeft, 21);
    EXPECT_EQ(seen.at(-9).label, "-4.5");
    // Unticked after step 30 was drawn: the cursor stays there.
    EXPECT_EQ(form->Line6.x1(), 80);
    // The other boxes stayed ticked, so their drawing went on to the last step: 120 + 50 = 170.
    EXPECT_EQ(form->Line4(1).x2(), 170);
}

TEST_F(Lesson, TextTypedIntoTheTimeDisplayIsOverwritten)
{
    speed("1");
    also = [this](int t, int here) {
        if (t == 10 && here == 1) form->Text1.setText("abc");
    };
    press(form->Command1);
    // Half of 11: the text is made from the step, so whatever the box held at step 10 has no
    // effect on it.
    EXPECT_EQ(seen.at(11).time, " 5.5");
}

// Pacing -------------------------------------------------------------------------------

TEST_F(Lesson, SpeedTextGivesTheDelayOfEveryStep)
{
    // Halves round to the even neighbour, so "2.5" waits 2 ms but "3.5" waits 4. Full-width digits
    // count as digits, and text that is no number, zero or a negative number gives no wait.
    struct Case {
        const char* text;
        int ms;
    } cases[] = {
        {"20", 20}, {"40", 40}, {"1.4", 1}, {"1.6", 2},           {"2.5", 2}, {"3.5", 4},
        {"0", 0},   {"-5", 0},  {"abc", 0}, {"\uFF12\uFF10", 20}, {"05", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pumpsAt.clear();
        speed(c.text);
        const auto before = pupil.clock();
        press(form->Command1);
        EXPECT_EQ(form->t, 121);
        if (c.ms == 0) {
            EXPECT_TRUE(pumpsAt.empty()) << "no wait and no pumping at all";
            EXPECT_EQ(pupil.clock(), before);
            continue;
        }
        // The tick count is read before every pump, the last one included, and the wait
        // ends once it has moved on by the delay.
        EXPECT_EQ(static_cast<int>(pumpsAt.size()), 121);
        // With the clock moving 1 ms a pump, a delay of 20 reads 0, 1, and so on up to 20 ms gone
        // by, which makes 21 readings and as many pumps.
        for (const auto& [t, n] : pumpsAt) ASSERT_EQ(n, c.ms + 1) << "step " << t;
        EXPECT_GE(pupil.clock() - before, 121u * c.ms);
    }
    EXPECT_TRUE(pupil.errors().empty());
}

TEST_F(Lesson, ANewSpeedActsFromTheNextStep)
{
    speed("2");
    // The change comes during step 50's wait, whose delay has already been taken: that step keeps
    // its 2 + 1 pumps, and step 51 is the first with 6 + 1.
    also = [this](int t, int here) {
        if (t == 50 && here == 1) speed("6");
    };
    press(form->Command2);
    EXPECT_EQ(pumpsAt.at(49), 3);
    EXPECT_EQ(pumpsAt.at(50), 3);
    EXPECT_EQ(pumpsAt.at(51), 7);
}

TEST_F(Lesson, WaitsSurviveTheTickCountWrappingRound)
{
    speed("20");
    pupil.setMsPerPump(7);
    // Thirty milliseconds short of the largest 32-bit count, so at 7 ms a pump the count passes
    // through zero early in the run, in the middle of a wait.
    pupil.setClock(0xFFFFFFFFu - 30);
    press(form->Command1);
    EXPECT_EQ(form->t, 121);
    // 0, 7, 14, 21: four readings, each followed by a pump.
    for (const auto& [t, n] : pumpsAt) ASSERT_EQ(n, 4) << "step " << t;
}

TEST_F(Lesson, HugelyNegativeSpeedMeansNoWait)
{
    // Far below what 32 bits can hold. It must act like "-5", with neither an overflow error nor a
    // wrap into a long positive wait.
    speed("-99999999999");
    press(form->Command2);
    EXPECT_EQ(form->t, 121) << "the run played through";
    EXPECT_TRUE(pumpsAt.empty()) << "without waiting";
    EXPECT_TRUE(pupil.errors().empty());
}

// The longest wait there is (2^31 - 1 ms, some 25 days): the run stands at its first
// step, and the window's other buttons go on working.
TEST_F(Lesson, HugelyPositiveSpeedWaitsTheLongestWhileTheWindowStaysLive)
{
    speed("99999999999");
    const auto start = pupil.pumps();
    // These callbacks run inside the pumps of the waiting run, so the buttons they click are
    // handled while the press at the end of the test has not yet returned.
    pupil.atPump(start + 10, [this] {
        // 24 days are 2,073,600,000 ms, still short of the 2,147,483,647 the run waits for.
        pupil.advanceClock(24u * 24 * 3600 * 1000);
        pupil.settle();
        EXPECT_EQ(form->t, -40) << "24 days on, the run still waits at its first step";
        pupil.click(form->Command3);
    });
    pupil.atPump(start + 20, [this] {
        // The fresh screen writes "0.0" without the leading blank that step 0 of a run puts before
        // it, so this text cannot come from a run.
        EXPECT_EQ(form->Text1.text(), "0.0") << "初期画面 drew the fresh screen";
        // Lets the inner run play through without pumping. The outer run took its delay when its
        // step began, so the change does not release it.
        speed("0");
        pupil.click(form->Command1);
        EXPECT_EQ(form->t, 121) << "another run played whole inside the waiting one";
        speed("99999999999");
    });
    // The way out of the test: the press below would otherwise stay in the wait for about two
    // thousand million pumps.
    pupil.atPump(start + 30, [this] { pupil.click(form->end); });
    press(form->Command2);
    EXPECT_TRUE(pupil.ended()) << "終了 ended the program from inside the wait";
    EXPECT_TRUE(pupil.errors().empty());
}

// Manual stepping ----------------------------------------------------------------------

TEST_F(Lesson, ManualRunsWaitAtEveryTenSecondsButTheirFirst)
{
    struct Case {
        const char* name;
        CommandButton& (*button)(Form1&);
        int first;
        std::vector<int> waits;
    } cases[] = {
        {"Command4", [](Form1& f) -> CommandButton& { return f.Command4; }, 0, {20, 40, 60, 80, 100, 120}},
        {"Command5", [](Form1& f) -> CommandButton& { return f.Command5; }, -40, {-20, 0, 20, 40, 60, 80, 100, 120}},
        {"Command8", [](Form1& f) -> CommandButton& { return f.Command8; }, -20, {0, 20, 40, 60, 80, 100, 120}},
    };
    speed("0"); // every pump is then a pump of a pause
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stalls.clear();
        pumpsAt.clear();
        bool enabledAtFirst = false;
        // The hook holds references to this round's c and enabledAtFirst, so it is replaced in
        // each round and cleared after the loop, before another run is pressed.
        also = [&](int t, int here) {
            if (t == c.first && here == 1) enabledAtFirst = form->Command6.enabled() && form->proceed == 1;
        };
        press(c.button(*form));
        EXPECT_TRUE(enabledAtFirst) << "the first pause point enables 次 and passes with one pump";
        EXPECT_EQ(stalls, c.waits);
        EXPECT_EQ(pumpsAt.at(c.first), 1);
        // One pump for the first pause point and one for each wait: Command5 has 8 waits and so 9
        // steps that pump.
        EXPECT_EQ(static_cast<int>(pumpsAt.size()), static_cast<int>(c.waits.size()) + 1) << "no other step pumps";
        EXPECT_EQ(form->t, 121);
        // The last pause, at step 120, used up the press that released it. An automatic run has no
        // pauses and leaves the 1 in place, as checked below.
        EXPECT_EQ(form->proceed, 0);
        EXPECT_TRUE(form->Command6.enabled()) << "次 stays on after a manual run";
    }
    // After an automatic run 次 is off again.
    also = nullptr;
    press(form->Command1);
    EXPECT_FALSE(form->Command6.enabled());
    EXPECT_EQ(form->proceed, 1);
}

TEST_F(Lesson, PressesBeforeAPauseCountAsOne)
{
    speed("1");
    also = [this](int t, int here) {
        // A press sets proceed to 1 rather than adding to it, so two presses store a single pass.
        // The pause at step 40 uses it, and none is left for step 60.
        if (t == 25 && here == 1) {
            press(form->Command6);
            press(form->Command6);
        }
    };
    press(form->Command4);
    EXPECT_EQ(stalls, (std::vector<int>{20, 60, 80, 100, 120})) << "step 40 passes, step 60 waits again";
    EXPECT_EQ(pumpsAt.at(40), 3) << "the delay's two pumps and one in the pause";
}

TEST_F(Lesson, InitialScreenDuringAPauseGoesOnFromStepEight)
{
    speed("1");
    bool cleared = false;
    onStall = [&](int t) {
        // The run comes to step 40 a second time after being set back, so the flag keeps it from
        // being set back again for ever.
        if (t == 40 && !cleared) {
            cleared = true;
            press(form->Command3);
            // The fresh screen leaves t at 7 and lets the pause go. The waiting run then counts on
            // from there, so its next step is 8 and it meets 20 and 40 again.
            EXPECT_EQ(form->t, 7);
            EXPECT_FALSE(form->Command6.enabled());
        } else {
            press(form->Command6);
        }
    };
    press(form->Command4);
    EXPECT_EQ(stalls, (std::vector<int>{20, 40, 20, 40, 60, 80, 100, 120}));
    // The two steps that follow the first visit to step 40.
    const std::vector<int> after40(std::find(steps.begin(), steps.end(), 40) + 1, std::find(steps.begin(), steps.end(), 40) + 3);
    EXPECT_EQ(after40, (std::vector<int>{8, 9}));
    EXPECT_EQ(form->t, 121);
}

TEST_F(Lesson, ARunStartedInsideAPausedRunPlaysWholeAndEndsTheOuter)
{
    speed("0");
    bool started = false;
    onStall = [&](int t) {
        if (t == 60 && !started) {
            started = true;
            press(form->Command1);
            EXPECT_EQ(form->t, 121);
        } else {
            press(form->Command6);
        }
    };
    press(form->Command4);
    // The inner run's fresh screen left proceed at 1, which releases the outer pause. The outer
    // run then adds one to the shared t, 121, and 122 is past the end.
    EXPECT_EQ(stalls, (std::vector<int>{20, 40, 60})) << "the outer run leaves its pause at once and ends";
    EXPECT_EQ(form->t, 122);
    EXPECT_EQ(form->proceed, 0);
    EXPECT_FALSE(form->Command6.enabled()) << "as the inner run's initial screen left it";
    EXPECT_EQ(form->Shape1(0).top(), 128);
    EXPECT_EQ(form->runsNested, 0);
}

TEST_F(Lesson, AManualRunInsideAPausedOneLeavesItWaitingForOneMorePress)
{
    speed("0");
    bool started = false;
    onStall = [&](int t) {
        if (t == 0 && !started) {
            started = true;
            press(form->Command4);
        } else {
            press(form->Command6);
        }
    };
    press(form->Command5);
    // The inner run passes its own first step without a wait, so 0 appears once. It ends with
    // proceed at 0 and t at 121, and the outer run, still in its pause, therefore stalls at 121
    // until one more press.
    EXPECT_EQ(stalls, (std::vector<int>{-20, 0, 20, 40, 60, 80, 100, 120, 121}));
    EXPECT_EQ(form->t, 122);
    EXPECT_EQ(form->proceed, 0);
}

TEST_F(Lesson, QuitDuringARunEndsTheProgramThere)
{
    speed("1");
    also = [this](int t, int here) {
        if (t == 30 && here == 1) press(form->end);
    };
    press(form->Command5);
    EXPECT_TRUE(pupil.ended());
    EXPECT_EQ(form->t, 30);
    // The count of nested runs must come back to zero on this way out too, not only when a run
    // reaches its end.
    EXPECT_EQ(form->runsNested, 0);
    EXPECT_TRUE(pupil.errors().empty());
}

TEST_F(Lesson, RunsNestSixtyFourDeepAndNoFurther)
{
    speed("0");
    int deepest = 0;
    bool triedBeyond = false;
    also = [&](int, int) {
        deepest = std::max(deepest, form->runsNested);
        if (triedBeyond) return;
        // Each run started here pumps in its own first pause, which calls this hook again, so the
        // runs pile up inside one another until the limit is reached.
        if (form->runsNested < Form1::maxNestedRuns) {
            press(form->Command4);
            return;
        }
        // The innermost run is in the pause of its first step; one more click is ignored.
        triedBeyond = true;
        press(form->Command4);
        EXPECT_EQ(form->runsNested, Form1::maxNestedRuns);
        // A fresh screen would have turned 次 off and set t to 7; both being unchanged shows that
        // the click beyond the limit did nothing.
        EXPECT_TRUE(form->Command6.enabled()) << "no initial screen was drawn";
        EXPECT_EQ(form->t, 0);
    };
    press(form->Command4);
    EXPECT_TRUE(triedBeyond);
    EXPECT_EQ(deepest, Form1::maxNestedRuns);
    // Each run that ended inside another left t one higher for the next out.
    EXPECT_EQ(form->t, 121 + Form1::maxNestedRuns - 1);
    // The innermost run waits at its six pauses from 20 to 120, and each of the 63 others once
    // more in the pause it was held in: 69 in all.
    EXPECT_EQ(static_cast<int>(stalls.size()), 6 + Form1::maxNestedRuns - 1);
    EXPECT_EQ(form->runsNested, 0);
    EXPECT_TRUE(pupil.errors().empty());
    // And a fresh run plays as ever.
    also = nullptr;
    press(form->Command1);
    EXPECT_EQ(form->t, 121);
}

} // namespace
