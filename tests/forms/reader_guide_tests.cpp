// A lesson's screen-reader guide on the small window: moving objects whose places the
// lesson gives in its own terms, graph dots told apart by who was placed last, and a
// guide without a clock told at a reader's pace.
#include <cstdint>
#include <string>
#include <vector>

#include "forms/reader.h"
#include "small_form.h"
#include "tests/reader_heard.h"

namespace {

using namespace formstest;

// Shape3 swings sideways: its place is how far its left edge is from 70, half a
// metre a pixel. Shape2 climbs, two metres a pixel above a top of 120.
constexpr double sideways(Single left, Single) { return (left - 70) * 0.5; }
constexpr double upwards(Single, Single top) { return (120 - top) * 2; }

// clang-format off
constexpr ReaderRow rows[] = {
    {"Shape3", "振り子", {}, {.metres = sideways, .ahead = "右へ ", .behind = "左へ "}},
    {"Shape2", "箱",     {}, {.metres = upwards, .ahead = "高さ "}},
};
// clang-format on
// On Picture1, in its own scale of twips: a second a twip across, and 15 twips to
// the metre up from its bottom edge at 1500.
constexpr ReaderGraph graph{.control = "Picture1", .originX = 0, .originY = 1500, .secondsPerUnit = 1, .metresPerUnit = 1.0 / 15};
constexpr ReaderGuide guide{.rows = rows, .graph = graph};
static_assert(guideFitsRows(guide, formstest::rows));

class Guide : public SmallForm {
protected:
    void SetUp() override
    {
        guideReaders(*form, guide); // as a lesson does, before its window shows
        SmallForm::SetUp();
        // The reader is told when a handler returns.
        get<CommandButton>("Command1").onClick = [] {};
    }
    forms::testing::Accessible find(const std::string& role, const std::string& name)
    {
        for (const auto& a : harness.accessibleTree(*form))
            if (a.role == role && a.name == name) return a;
        return {};
    }
    std::string place(const std::string& name) { return find("image", name).description; }
};

TEST_F(Guide, AnObjectsPlaceIsTheLessonsFunctionOfWhereItStands)
{
    auto& bob = get<Shape>("Shape3");
    struct Case {
        Single left;
        const char* said;
    };
    for (const Case c : {Case{70, "右へ 0メートル"}, Case{90, "右へ 10メートル"}, Case{40, "左へ 15メートル"}}) {
        bob.setLeft(c.left);
        harness.click(get<CommandButton>("Command1"));
        EXPECT_EQ(place("振り子"), c.said) << c.left;
    }
    get<Shape>("Shape2").setTop(100);
    harness.click(get<CommandButton>("Command1"));
    EXPECT_EQ(place("箱"), "高さ 40メートル");
}

// Both stand at 40 metres; a dot there belongs to the one the lesson placed last,
// even where placing it did not move it.
TEST_F(Guide, ADotLevelWithTwoObjectsBelongsToTheOnePlacedLast)
{
    auto& bob = get<Shape>("Shape3");
    auto& box = get<Shape>("Shape2");
    bob.setLeft(150);
    box.setTop(100);
    struct Step {
        Shape* placed;
        Single second;
        const char* summary;
    };
    const Step steps[] = {
        {&bob, 3, "最後の点 振り子 3秒 40メートル"},
        {&box, 5, "最後の点 振り子 3秒 40メートル、箱 5秒 40メートル"},
        {&bob, 7, "最後の点 振り子 7秒 40メートル、箱 5秒 40メートル"},
    };
    for (const Step& step : steps) {
        step.placed->setTop(step.placed->top());
        get<PictureBox>("Picture1").circle(step.second, 1500 - 40 * 15, 1);
        harness.click(get<CommandButton>("Command1"));
        std::string said;
        for (const auto& a : harness.accessibleTree(*form))
            if (a.description.rfind("最後の点", 0) == 0) said = a.description;
        EXPECT_EQ(said, step.summary) << "at " << step.second << " s";
    }
}

// With no clock in the guide, a timer that moves an object every tenth of a second has
// its places told no more often than a reader can take them in, and no later.
TEST(GuideWithoutAClock, PlacesFollowATimerAtAReadersPace)
{
    forms::testing::Harness harness;
    auto form = std::make_unique<Form>(window, formstest::rows, stacking);
    auto heard = readertest::hear(*form, guide);
    harness.start(*form);
    auto& bob = form->control<Shape>("Shape3");
    auto& timer = form->control<Timer>("Timer1");
    std::vector<std::uint32_t> told;
    std::string last;
    timer.onTimer = [&] { bob.setLeft(bob.left() + 2); };
    for (int tick = 0; tick < 40; ++tick) {
        harness.advance(100);
        const std::string now = heard->places["振り子"];
        if (now == last) continue;
        told.push_back(harness.clock());
        EXPECT_EQ(now, forms::detail::spokenWhere("右へ ", "左へ ", sideways(bob.left(), 0))) << "where it stands now";
        last = now;
    }
    ASSERT_GE(told.size(), 4u);
    for (std::size_t i = 1; i < told.size(); ++i) {
        EXPECT_GE(told[i] - told[i - 1], forms::detail::Reader::leastGapMs) << "at " << told[i] << " ms";
        EXPECT_LE(told[i] - told[i - 1], forms::detail::Reader::leastGapMs + 100) << "at " << told[i] << " ms";
    }
    EXPECT_TRUE(heard->said.empty()) << "no clock, no steps to say";
}

} // namespace
