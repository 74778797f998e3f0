// The free-fall window as the pupil sees it and reaches it: its pixels, its keys and
// what a screen reader finds in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/balldrop/drop.h"

namespace {

using namespace drop_tests;

TEST_F(Drop, AllDataPrintsEveryWholeSecondBesideTheRuler)
{
    choose(form->Option3);
    drop();
    ticks(36);
    const Image image = pupil.render(*form);
    EXPECT_TRUE(printedAt(image, 760)) << "zero-second line";
    for (int second = 1; second <= 7; ++second) EXPECT_TRUE(printedAt(image, 125 * second * second + 660 + 150)) << second;
    // Between two lines (seconds 5 and 6) nothing is printed.
    EXPECT_FALSE(inked(image, 370, 3935 / 15 + 20, 420, 5310 / 15 - 5));
}

TEST_F(Drop, FirstHalfPrintsUpToThreeSecondsAndIsErasedWhenChosenLate)
{
    choose(form->Option5);
    EXPECT_FALSE(printedAt(pupil.render(*form), 760)) << "choosing prints nothing by itself";
    drop();
    ticks(36);
    Image image = pupil.render(*form);
    for (int second = 0; second <= 3; ++second)
        EXPECT_TRUE(printedAt(image, 125 * second * second + 660 + 150 - (second == 0 ? 50 : 0))) << second;
    for (int second = 4; second <= 7; ++second) EXPECT_FALSE(printedAt(image, 125 * second * second + 660 + 150)) << second;

    // Chosen after tick 15 of a new drop that prints every second, it erases
    // everything and prints no more.
    choose(form->Option3);
    drop();
    ticks(16);
    choose(form->Option5);
    ticks(20);
    image = pupil.render(*form);
    EXPECT_FALSE(printedAt(image, 760));
    EXPECT_FALSE(printedAt(image, 935));
}

TEST_F(Drop, FirstHalfChosenMidDropPrintsOnlyTicksBeforeSixteen)
{
    // Chosen just before tick 15 the tick still prints; just before tick 16 it does not.
    for (const auto& [choseAfter, nextPrints] : {std::pair{14, true}, std::pair{15, false}}) {
        choose(form->Option3);
        drop();
        ticks(choseAfter);
        choose(form->Option5);
        ASSERT_FALSE(printedAt(pupil.render(*form), 760)) << "choosing erases";
        ticks(1);
        EXPECT_EQ(printedAt(pupil.render(*form), 760), nextPrints) << "chosen after tick " << choseAfter;
    }
}

TEST_F(Drop, ClickingTheSelectedChoiceAgainChangesNothing)
{
    choose(form->Option5);
    choose(form->Option1);
    drop();
    ticks(10);
    // 前半 and あり again, as a pupil clicks them twice: the lines of 0, 1 and 2 s stay,
    // and the next one still comes.
    choose(form->Option5);
    choose(form->Option1);
    ticks(5);
    const Image image = pupil.render(*form);
    for (int second = 0; second <= 3; ++second)
        EXPECT_TRUE(printedAt(image, 125 * second * second + 660 + 150 - (second == 0 ? 50 : 0))) << second;
    EXPECT_TRUE(form->Line2.visible());
}

TEST_F(Drop, NoDataErasesThePrintedLinesButKeepsTheRuler)
{
    choose(form->Option1);
    choose(form->Option3);
    drop();
    ticks(10);
    choose(form->Option4);
    const Image image = pupil.render(*form);
    EXPECT_FALSE(printedAt(image, 760));
    EXPECT_FALSE(printedAt(image, 935));
    EXPECT_TRUE(form->Line2.visible());
    for (int i = 0; i <= 50; ++i) EXPECT_TRUE(form->Line3(i).visible()) << i;
    EXPECT_EQ(image.at(333, 450), black) << "the ruler's vertical line";
    ticks(10);
    EXPECT_FALSE(printedAt(pupil.render(*form), 760)) << "nothing prints with なし";
}

TEST_F(Drop, TheRulerShowsAndHides)
{
    choose(form->Option1);
    Image image = pupil.render(*form);
    EXPECT_EQ(image.at(333, 20), black) << "vertical line at x 5000";
    EXPECT_EQ(image.at(310, 60), black) << "tick y 900";
    choose(form->Option2);
    image = pupil.render(*form);
    EXPECT_EQ(image.at(333, 20), white);
    EXPECT_EQ(image.at(310, 60), white);
    for (int i = 0; i <= 50; ++i) EXPECT_FALSE(form->Line3(i).visible());
}

TEST_F(Drop, TheWindowShowsBallMarkerAndLabelInTheirColours)
{
    Image image = pupil.render(*form);
    EXPECT_EQ(image.width, 759);
    EXPECT_EQ(image.height, 506);
    EXPECT_EQ(image.at(272, 60), yellow) << "the ball beside the tower top";
    EXPECT_EQ(image.at(690, 350), red) << "the seconds label";

    choose(form->Option6);
    drop();
    ticks(15);
    image = pupil.render(*form);
    EXPECT_EQ(image.at(272, 1785 / 15 + 16), yellow) << "the ball lies over the marker of its own second";
    EXPECT_EQ(image.at(272, 1160 / 15 + 16), darkBlue) << "marker of second 2";
    EXPECT_EQ(image.at(272, 5160 / 15 + 16), white) << "second 6 is not reached yet";
}

// What the screen keeps between repaints must be what a fresh paint of the whole
// window shows: a change that repaints too little leaves old pixels standing.
TEST_F(Drop, TheScreenShowsWhatAFreshPaintShowsAfterEachChange)
{
    auto sameAsFresh = [&](const std::string& after) {
        EXPECT_EQ(pupil.screen(*form).differenceFrom(pupil.render(*form)), "") << "after " << after;
    };
    sameAsFresh("start-up");
    choose(form->Option5);
    choose(form->Option6);
    drop();
    ticks(11);
    ASSERT_TRUE(printedAt(pupil.render(*form), 1310)) << "2秒 20ｍ printed";
    sameAsFresh("eleven ticks printing and leaving a trail");
    choose(form->Option4);
    sameAsFresh("なし erasing the printed lines");
    choose(form->Option1);
    sameAsFresh("the ruler shown");
    choose(form->Option7);
    choose(form->Option2);
    sameAsFresh("the trail and the ruler hidden");
}

TEST_F(Drop, EveryControlHasAnAccessibleNameAndTheSecondsAnnounceThemselves)
{
    auto has = [&](const std::string& role, const std::string& name) { return pupil.hasAccessible(*form, role, name); };
    for (const char* caption : {"あり", "なし", "すべて", "前半", "残す", "残さない"})
        EXPECT_TRUE(has("radio", caption)) << caption;
    EXPECT_TRUE(has("button", "ボールを 落とす"));
    EXPECT_TRUE(has("button", "終了"));
    for (const char* caption : {"目盛り", "データ表示", "ボールの跡"})
        EXPECT_TRUE(has("client", caption) || has("group", caption)) << caption;
    EXPECT_TRUE(has("text", "○秒"));
    drop();
    ticks(5);
    EXPECT_TRUE(has("text", "1秒")) << "the seconds label reads its new value";
    EXPECT_FALSE(has("text", "○秒"));
}

TEST_F(Drop, KeyboardAloneDropsTheBallWithATrail)
{
    // Focus follows the tab order of the layout: the two pictures, quit, drop, then
    // each option group at its selected choice, the results, and round again.
    EXPECT_EQ(pupil.focused().name, "斜塔の絵");
    std::vector<std::string> order;
    for (int k = 0; k < 8; ++k) {
        pupil.press("Tab");
        order.push_back(pupil.focused().name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"観察する人の絵", "終了", "ボールを 落とす", "なし", "なし", "残さない", "結果",
                                               "斜塔の絵"}));
    while (pupil.focused().name != "残さない") pupil.press("Tab");

    // Arrow keys move the choice within a group: up from 残さない selects 残す.
    pupil.press("Up");
    EXPECT_EQ(form->Option6.value(), forms::True);
    EXPECT_EQ(form->Option7.value(), forms::False);

    while (pupil.focused().name != "ボールを 落とす") pupil.press("Tab");
    pupil.press("Space");
    EXPECT_EQ(form->Timer1.interval(), 200);
    ticks(36);
    EXPECT_EQ(form->Shape1(0).top(), 6785);
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(markerShown(i)) << i;
}

// The lesson opens with the keyboard on the tower picture, where no key does anything:
// a pupil's first stray key press neither quits nor drops.
class StrayKey : public Drop, public ::testing::WithParamInterface<const char*> {};

TEST_P(StrayKey, AtStartChangesNothing)
{
    pupil.press(GetParam());
    EXPECT_FALSE(pupil.ended());
    EXPECT_EQ(form->Timer1.interval(), 0);
    EXPECT_EQ(form->Option2.value(), forms::True);
    EXPECT_EQ(form->Option4.value(), forms::True);
    EXPECT_EQ(form->Option7.value(), forms::True);
}

INSTANTIATE_TEST_SUITE_P(Keys, StrayKey, ::testing::Values("Space", "Return", "Up", "Down", "Left", "Right"));

} // namespace
