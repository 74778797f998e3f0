// The motion-graph lesson played by a scripted pupil. The clock moves only when the
// lesson pumps events, so every wait is counted in pumps and nothing here sleeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "forms/testing.h"
#include "train/form1.h"
#include "train/layout.h"

namespace forms {
// Colours in failure messages as the lessons write them.
void PrintTo(Color c, std::ostream* out)
{
    char text[16];
    std::snprintf(text, sizeof text, "&H%08X&", static_cast<unsigned>(c.value));
    *out << text;
}
} // namespace forms

namespace {

using forms::Color;
using forms::CommandButton;
using forms::testing::Harness;
using forms::testing::Image;
using train::Form1;

constexpr Color paperGreen = 0x00008000, paleYellow = 0x00C0FFFF, olive = 0x00008080, blue = 0x00FF0000, cursorGreen = 0x0000C000;

// What a pump shows of a run: the time display and every mark a run moves.
struct Snapshot {
    std::string time;
    float train = 0, runner = 0, car = 0;
    float trainLineX1 = 0, trainLineY = 0, secondLineX1 = 0, secondLineY = 0;
    float trainPointX = 0, trainPointY = 0, secondPointX = 0, secondPointY = 0;
    float cursorX = 0, cursorX2 = 0;
    std::string label;
    float labelLeft = 0, labelTop = 0;
};

class Lesson : public ::testing::Test {
protected:
    Harness pupil;
    std::unique_ptr<Form1> form = std::make_unique<Form1>();

    // Filled in at every pump of a run.
    std::map<int, Snapshot> seen; // the latest state seen during each step
    std::vector<int> steps;       // steps in the order the run went through them
    std::map<int, int> pumpsAt;   // pumps during each step
    std::vector<int> stalls;      // steps at which the run stood waiting for the pupil
    // Runs at every pump before the pupil looks for a stall: t and the pumps so far
    // during this step.
    std::function<void(int, int)> also;
    // What the pupil does when the run stands still: "次" unless told otherwise.
    std::function<void(int)> onStall;
    int standing = 0; // pumps in a row at the same step

    // More pumps at one step than any delay used here takes: the run is waiting.
    static constexpr int stallPumps = 50;

    void SetUp() override
    {
        pupil.start(*form);
        pupil.onEveryPump([this](long long) { watch(); });
    }

    void speed(const std::string& text) { pupil.type(form->Combo1, text); }
    void tick(forms::CheckBox& box) { pupil.click(box); }
    void tickAll()
    {
        for (auto* box : {&form->Check1, &form->Check2, &form->Check3, &form->Check4}) tick(*box);
    }
    void press(CommandButton& button) { pupil.click(button); }

    void watch()
    {
        const int t = form->t.value();
        if (steps.empty() || steps.back() != t) {
            steps.push_back(t);
            standing = 0;
        }
        const int here = ++standing;
        ++pumpsAt[t];
        seen[t] = snapshot();
        if (also) also(t, here);
        // A run played inside this pump: look again at the next one.
        if (form->t.value() != t || standing != here) return;
        if (here % stallPumps == 0) {
            stalls.push_back(t);
            if (onStall) onStall(t);
            else press(form->Command6);
        }
    }

    Snapshot snapshot() const
    {
        Form1& f = *form;
        return {f.Text1.text(),  f.Shape1(0).top(), f.Shape1(1).top(), f.Shape1(2).top(), f.Line3(0).x1(), f.Line3(0).y1(),
                f.Line4(0).x1(), f.Line4(0).y1(),   f.Line3(1).x2(),   f.Line3(1).y1(),   f.Line4(1).x2(), f.Line4(1).y1(),
                f.Line6.x1(),    f.Line6.x2(),      f.Text2.text(),    f.Text2.left(),    f.Text2.top()};
    }

    // The drawing area of gamen in an image of the whole box, border included.
    static Color paper(const Image& image, int x, int y) { return image.atClient(x, y); }
    static bool dark(Color c) { return c.red() < 64 && c.green() < 64 && c.blue() < 64; }
    // A dot of the graph: black within a pixel of its centre.
    static bool dotAt(const Image& image, int x, int y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dark(paper(image, x + dx, y + dy))) return true;
        return false;
    }
    static int count(const Image& image, Color colour)
    {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) n += image.at(x, y) == colour;
        return n;
    }

    // The state that start-up leaves and every initial screen restores.
    void expectRestingState()
    {
        Form1& f = *form;
        EXPECT_EQ(f.Text1.text(), "0.0");
        EXPECT_EQ(f.t, 7);
        EXPECT_EQ(f.proceed, 1);
        EXPECT_FALSE(f.Command6.enabled());
        // Every place the routine sets is the control's place in the layout, so at rest
        // every control stands where its row puts it; a label that fits its caption
        // keeps only the row's corner.
        for (const forms::Row& row : train::layout::rows) {
            const auto at = forms::testing::placeOf(f.find(row.name));
            const bool fitted = row.kind == forms::Kind::Label && row.further.autoSize;
            EXPECT_EQ(at[0], row.left) << row.name;
            EXPECT_EQ(at[1], row.top) << row.name;
            if (fitted) continue;
            EXPECT_EQ(at[2], row.width) << row.name;
            EXPECT_EQ(at[3], row.height) << row.name;
        }
    }
};

// Window and layout ------------------------------------------------------------------

TEST_F(Lesson, CaptionsAreExactlyTheLessonsCharacters)
{
    EXPECT_EQ(form->caption(), "\uFF14.関数 (by q.Zanvo)");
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
    const auto box = form->gamen.pixelRect();
    EXPECT_EQ((std::vector<int>{box.x, box.y, box.w, box.h}), (std::vector<int>{400, 72, 281, 353}));
    const auto button = form->Command5.pixelRect();
    EXPECT_EQ((std::vector<int>{button.x, button.y, button.w, button.h}), (std::vector<int>{96, 200, 81, 41}));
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
    int boxes = 0;
    for (const Row& box : train::layout::rows) {
        if (box.kind != Kind::CheckBox) continue;
        ++boxes;
        const Row* label = nullptr;
        for (const Row& r : train::layout::rows) {
            const bool leftOfBox = r.kind == Kind::Label && r.in == box.in && r.left + r.width <= box.left;
            const bool sameLine = r.top < box.top + box.height && box.top < r.top + r.height;
            if (leftOfBox && sameLine && (!label || r.left > label->left)) label = &r;
        }
        ASSERT_NE(label, nullptr) << box.name << " has no label to its left";
        EXPECT_EQ(box.top, label->top) << box.name << " against " << label->name;
    }
    EXPECT_EQ(boxes, 4);
}

// Start-up and the initial screen -----------------------------------------------------

TEST_F(Lesson, StartUpShowsFreshPaperAndEverythingAtRest)
{
    expectRestingState();
    const Image image = pupil.render(form->gamen);
    // The paper only: no mark of a run in view.
    for (Color mark : {olive, blue, cursorGreen}) EXPECT_EQ(count(image, mark), 0);
    EXPECT_EQ(paper(image, 5, 340), paleYellow);
    // Labels printed in the platform's default text colour, black.
    bool inked = false;
    for (int x = 85; x < 100; ++x)
        for (int y = 310; y < 322; ++y) inked = inked || dark(paper(image, x, y));
    EXPECT_TRUE(inked) << "the time labels start at (85, 310)";
}

TEST_F(Lesson, GraphPaperHasItsGridAndThickerAxes)
{
    const Image image = pupil.render(form->gamen);
    // How many pixels of paper green a line makes across, near a place.
    auto across = [&](int x, int y, int dx, int dy) {
        int n = 0;
        for (int k = -4; k <= 4; ++k) n += paper(image, x + k * dx, y + k * dy) == paperGreen;
        return n;
    };
    EXPECT_EQ(across(60, 200, 0, 1), 2) << "a distance line, y = 200";
    EXPECT_EQ(across(60, 300, 0, 1), 3) << "the time axis, drawn at y = 300 and 301";
    EXPECT_EQ(across(70, 150, 1, 0), 2) << "a time line, x = 70";
    EXPECT_EQ(across(50, 150, 1, 0), 3) << "the distance axis, drawn at x = 50 and 49";
    // Where lines end: the axis from x = 30, labelled lines from x = 45, ticks from 30.
    EXPECT_EQ(paper(image, 32, 299), paperGreen);
    EXPECT_EQ(paper(image, 32, 279), paperGreen);
    EXPECT_EQ(paper(image, 70, 318), paperGreen) << "unlabelled time lines reach below the axis";
    EXPECT_EQ(paper(image, 90, 308), paleYellow) << "labelled ones stop at 305, over their labels";
    EXPECT_EQ(paper(image, 248, 200), paperGreen);
    EXPECT_EQ(paper(image, 252, 200), paleYellow) << "the paper ends at 100 s";
}

TEST_F(Lesson, InitialScreenRestoresRestButKeepsThePupilsChoices)
{
    tick(form->Check2);
    tick(form->Check3);
    speed("0");
    press(form->Command2);
    press(form->Command3);
    expectRestingState();
    EXPECT_EQ(form->Check2.value(), 1);
    EXPECT_EQ(form->Check3.value(), 1);
    EXPECT_EQ(form->Combo1.text(), "0");
    // The dots are gone with the old paper.
    const Image image = pupil.render(form->gamen);
    EXPECT_FALSE(dotAt(image, 10, 340));
    EXPECT_FALSE(dotAt(image, 150, 200));
}

// Runs: places, graph points, time texts ---------------------------------------------

struct Expected {
    int step;
    const char* time;
    float train, second;                    // tops
    float trainX, trainY, secondX, secondY; // graph points
};

struct MemberCase {
    const char* name;
    CommandButton& (*button)(Form1&);
    int second; // index in Shape1, 0 for none
    int first;
    std::vector<Expected> rows;
};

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
        seen.clear();
        steps.clear();
        pumpsAt.clear();
        press(form->Command3);
        if (form->Check1.value() == 0) tickAll();
        speed("1"); // one pump at least in every step, to look at it
        press(m.button(*form));

        EXPECT_EQ(steps.front(), m.first);
        EXPECT_EQ(steps.back(), 120);
        EXPECT_EQ(static_cast<int>(steps.size()), 121 - m.first) << "every step once, in order";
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
            if (t < 0) continue;
            const double climbed = ((-1.0 / 60) * t) * t;
            EXPECT_EQ(s.train, static_cast<float>(climbed + 368)) << "step " << t;
            EXPECT_EQ(s.trainPointY, static_cast<float>(climbed + 300)) << "step " << t;
        }
        // The cursor and the value label follow the time at every step.
        for (const auto& [t, s] : seen) {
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
        EXPECT_EQ(form->Line3(0).x2(), 400);
        EXPECT_EQ(form->Line3(1).x1(), 0);
        EXPECT_EQ(form->Line3(1).y2(), form->Line3(1).y1());
    }
    EXPECT_TRUE(pupil.errors().empty());
}

TEST_F(Lesson, WithNoBoxTickedARunMovesAndCountsButMarksNothing)
{
    speed("0");
    press(form->Command2);
    EXPECT_EQ(form->Shape1(0).top(), 128);
    EXPECT_EQ(form->Shape1(1).top(), 248);
    EXPECT_EQ(form->Text1.text(), " 60.0");
    EXPECT_EQ(form->Line6.x1(), 104);
    EXPECT_EQ(form->Line3(1).y1(), 368);
    EXPECT_EQ(form->Text2.top(), 352);
    const Image image = pupil.render(form->gamen);
    EXPECT_FALSE(dotAt(image, 10, 340));
    EXPECT_FALSE(dotAt(image, 150, 200));
}

// What the screen keeps between repaints must be what a fresh paint of the whole
// window shows: fresh paper drawn without a repaint would leave the old dots standing.
TEST_F(Lesson, TheScreenShowsWhatAFreshPaintShowsAfterARunAndAfterTheInitialScreen)
{
    auto sameAsFresh = [&](const std::string& after) {
        EXPECT_EQ(pupil.screen(*form).differenceFrom(pupil.render(*form)), "") << "after " << after;
    };
    sameAsFresh("start-up");
    tickAll();
    speed("0");
    press(form->Command2);
    ASSERT_EQ(form->t, 121);
    sameAsFresh("a run with every mark");
    press(form->Command3);
    sameAsFresh("初期画面");
    tick(form->Check4);
    sameAsFresh("a box unticked");
}

TEST_F(Lesson, DotsCursorAndPositionLinesShowOnThePaper)
{
    speed("0");
    tickAll();
    press(form->Command2);
    Image image = pupil.render(form->gamen);
    EXPECT_TRUE(dotAt(image, 10, 340)) << "runner, step -40";
    EXPECT_TRUE(dotAt(image, 150, 200)) << "runner, step 100";
    EXPECT_TRUE(dotAt(image, 80, 285)) << "train, step 30";
    EXPECT_TRUE(dotAt(image, 150, 133)) << "train, step 100";
    EXPECT_FALSE(dotAt(image, 20, 320)) << "nothing between the dots";
    EXPECT_FALSE(dotAt(image, 20, 285)) << "the train is not plotted before it starts";
    // The time cursor stands at step 120, above the paper.
    EXPECT_EQ(paper(image, 170, 20), cursorGreen);
    EXPECT_NE(paper(image, 160, 20), cursorGreen);
    // The position lines run from the graph's left edge to the objects' last points.
    EXPECT_EQ(paper(image, 30, 60), olive);
    EXPECT_NE(paper(image, 200, 60), olive);
    EXPECT_EQ(paper(image, 30, 180), blue);
    EXPECT_NE(paper(image, 200, 180), blue);

    press(form->Command7);
    image = pupil.render(form->gamen);
    EXPECT_TRUE(dotAt(image, 30, 340)) << "car, step -20";
    EXPECT_TRUE(dotAt(image, 70, 260)) << "car, step 20";
    EXPECT_FALSE(dotAt(image, 10, 340)) << "the runner's dots went with the old paper";
    // Train and car end level at (170, 60): the cursor over the car's line over the train's.
    EXPECT_EQ(paper(image, 30, 60), blue);
    EXPECT_EQ(paper(image, 169, 60), cursorGreen);
    // On the track the train, now high up its lane, lies over the rails.
    const Image window = pupil.render(*form);
    EXPECT_EQ(window.at(278, 144), Color(0x0000FFFF));
    EXPECT_EQ(window.at(278, 200), Color(0x00000000)) << "a rail over the grey ground";
}

TEST_F(Lesson, BoxesTickedOrUntickedMidRunActFromTheNextStep)
{
    speed("1");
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
    EXPECT_EQ(seen.at(-10).cursorX, 104) << "not drawn for the step already shown";
    EXPECT_EQ(seen.at(-10).secondPointY, 368);
    EXPECT_EQ(seen.at(-9).cursorX, 41);
    EXPECT_EQ(seen.at(-9).secondPointX, 41);
    EXPECT_EQ(seen.at(-9).secondPointY, 309);
    EXPECT_EQ(seen.at(-9).labelLeft, 21);
    EXPECT_EQ(seen.at(-9).label, "-4.5");
    // Unticked after step 30 was drawn: the cursor stays there.
    EXPECT_EQ(form->Line6.x1(), 80);
    EXPECT_EQ(form->Line4(1).x2(), 170);
}

TEST_F(Lesson, TextTypedIntoTheTimeDisplayIsOverwritten)
{
    speed("1");
    also = [this](int t, int here) {
        if (t == 10 && here == 1) form->Text1.setText("abc");
    };
    press(form->Command1);
    EXPECT_EQ(seen.at(11).time, " 5.5");
}

// Pacing -------------------------------------------------------------------------------

TEST_F(Lesson, SpeedTextGivesTheDelayOfEveryStep)
{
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
        for (const auto& [t, n] : pumpsAt) ASSERT_EQ(n, c.ms + 1) << "step " << t;
        EXPECT_GE(pupil.clock() - before, 121u * c.ms);
    }
    EXPECT_TRUE(pupil.errors().empty());
}

TEST_F(Lesson, ANewSpeedActsFromTheNextStep)
{
    speed("2");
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
    pupil.setClock(0xFFFFFFFFu - 30);
    press(form->Command1);
    EXPECT_EQ(form->t, 121);
    // 0, 7, 14, 21: four readings, each followed by a pump.
    for (const auto& [t, n] : pumpsAt) ASSERT_EQ(n, 4) << "step " << t;
}

TEST_F(Lesson, HugelyNegativeSpeedMeansNoWait)
{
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
    pupil.atPump(start + 10, [this] {
        pupil.advanceClock(24u * 24 * 3600 * 1000);
        pupil.settle();
        EXPECT_EQ(form->t, -40) << "24 days on, the run still waits at its first step";
        pupil.click(form->Command3);
    });
    pupil.atPump(start + 20, [this] {
        EXPECT_EQ(form->Text1.text(), "0.0") << "初期画面 drew the fresh screen";
        speed("0");
        pupil.click(form->Command1);
        EXPECT_EQ(form->t, 121) << "another run played whole inside the waiting one";
        speed("99999999999");
    });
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
        also = [&](int t, int here) {
            if (t == c.first && here == 1) enabledAtFirst = form->Command6.enabled() && form->proceed == 1;
        };
        press(c.button(*form));
        EXPECT_TRUE(enabledAtFirst) << "the first pause point enables 次 and passes with one pump";
        EXPECT_EQ(stalls, c.waits);
        EXPECT_EQ(pumpsAt.at(c.first), 1);
        EXPECT_EQ(static_cast<int>(pumpsAt.size()), static_cast<int>(c.waits.size()) + 1) << "no other step pumps";
        EXPECT_EQ(form->t, 121);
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
        if (t == 40 && !cleared) {
            cleared = true;
            press(form->Command3);
            EXPECT_EQ(form->t, 7);
            EXPECT_FALSE(form->Command6.enabled());
        } else {
            press(form->Command6);
        }
    };
    press(form->Command4);
    EXPECT_EQ(stalls, (std::vector<int>{20, 40, 20, 40, 60, 80, 100, 120}));
    const std::vector<int> after40(std::find(steps.begin(), steps.end(), 40) + 1, std::find(steps.begin(), steps.end(), 40) + 3);
    EXPECT_EQ(after40, (std::vector<int>{8, 9}));
    EXPECT_EQ(form->t, 121);
}

TEST_F(Lesson, InitialScreenDuringADelayLetsTheNextPausePass)
{
    speed("1");
    tick(form->Check2);
    bool cleared = false;
    also = [&](int t, int here) {
        if (t == 25 && here == 1 && !cleared) {
            cleared = true;
            press(form->Command3);
        }
    };
    press(form->Command4);
    EXPECT_EQ(stalls, (std::vector<int>{20, 40, 60, 80, 100, 120})) << "20 passes the second time, 40 waits";
    const auto at25 = std::find(steps.begin(), steps.end(), 25);
    ASSERT_NE(at25, steps.end());
    // The rest of step 25's delay is waited with t at 7; then step 8.
    EXPECT_EQ(std::vector<int>(at25 + 1, at25 + 3), (std::vector<int>{7, 8}));
    // Fresh paper: the dots of steps 0 to 7 are gone, those from step 8 on are there.
    const Image image = pupil.render(form->gamen);
    EXPECT_FALSE(dark(paper(image, 50, 300)));
    EXPECT_TRUE(dotAt(image, 60, 298));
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
        if (form->runsNested < Form1::maxNestedRuns) {
            press(form->Command4);
            return;
        }
        // The innermost run is in the pause of its first step; one more click is ignored.
        triedBeyond = true;
        press(form->Command4);
        EXPECT_EQ(form->runsNested, Form1::maxNestedRuns);
        EXPECT_TRUE(form->Command6.enabled()) << "no initial screen was drawn";
        EXPECT_EQ(form->t, 0);
    };
    press(form->Command4);
    EXPECT_TRUE(triedBeyond);
    EXPECT_EQ(deepest, Form1::maxNestedRuns);
    // Each run that ended inside another left t one higher for the next out.
    EXPECT_EQ(form->t, 121 + Form1::maxNestedRuns - 1);
    EXPECT_EQ(static_cast<int>(stalls.size()), 6 + Form1::maxNestedRuns - 1);
    EXPECT_EQ(form->runsNested, 0);
    EXPECT_TRUE(pupil.errors().empty());
    // And a fresh run plays as ever.
    also = nullptr;
    press(form->Command1);
    EXPECT_EQ(form->t, 121);
}

} // namespace
