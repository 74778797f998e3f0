// What the free-fall lesson does, tick by tick, on the core.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/balldrop/drop.h"

namespace {

using namespace drop_tests;

TEST_F(Drop, StartUpBuildsTheHiddenRulerAndMarkers)
{
    // The ruler's lines lie 125 twips apart, from 900 to 125 * 50 + 900 = 7150. The ball falls 125
    // twips in its first second, printed as 5 m, so one step of the ruler is 5 m.
    EXPECT_EQ(form->Line3.count(), 51);
    EXPECT_EQ(form->Shape1.count(), 9);
    for (int i = 0; i <= 50; ++i) {
        EXPECT_FALSE(form->Line3(i).visible()) << i;
        EXPECT_EQ(form->Line3(i).x1(), 4500);
        EXPECT_EQ(form->Line3(i).x2(), 5500);
        EXPECT_EQ(form->Line3(i).y1(), 125 * i + 900);
        EXPECT_EQ(form->Line3(i).y2(), 125 * i + 900);
    }
    EXPECT_FALSE(form->Line2.visible());
    EXPECT_EQ(form->Line2.y1(), 0);
    EXPECT_EQ(form->Line2.y2(), 7300);
    EXPECT_EQ(form->Line2.x1(), 5000);

    // Marker i stands for second i - 1, at 125 * (i - 1) * (i - 1) + 660: marker 3, for second 2,
    // is at 1160.
    constexpr int markerTops[] = {660, 785, 1160, 1785, 2660, 3785, 5160, 6785};
    for (int i = 1; i <= 8; ++i) {
        const auto& marker = form->Shape1(i);
        EXPECT_FALSE(marker.visible()) << i;
        EXPECT_EQ(marker.top(), markerTops[i - 1]);
        EXPECT_EQ(marker.left(), 3900);
        EXPECT_EQ(marker.width(), 375);
        EXPECT_EQ(marker.height(), 495);
        EXPECT_EQ(marker.shape(), forms::Shape::Circle);
        EXPECT_EQ(marker.backStyle(), forms::BackStyle::Opaque);
        EXPECT_EQ(marker.backColor(), darkBlue);
    }
    EXPECT_TRUE(form->Shape1(0).visible());
    EXPECT_EQ(form->Shape1(0).top(), 660);
    EXPECT_EQ(form->Label1.caption(), "○秒");
    EXPECT_EQ(form->Timer1.interval(), 0);
    EXPECT_EQ(form->Option2.value(), forms::True);
    EXPECT_EQ(form->Option4.value(), forms::True);
    EXPECT_EQ(form->Option7.value(), forms::True);
    EXPECT_EQ(form->i, 9);
}

TEST_F(Drop, TheFallTicksEveryFifthOfASecondOfTheClock)
{
    drop();
    pupil.advance(199);
    EXPECT_EQ(form->ticks, 0);
    pupil.advance(1);
    EXPECT_EQ(form->ticks, 1);
    // Brings the clock to 7200 ms, which is 36 ticks of 200 ms.
    pupil.advance(7000);
    EXPECT_EQ(form->ticks, 36) << "the 36th tick, at 7.2 s, stops the timer";
    EXPECT_EQ(form->Shape1(0).top(), 6785);
}

TEST_F(Drop, TheBallFollowsFiveTicksSquaredAndStopsAtItsPlaceOfSevenSeconds)
{
    drop();
    EXPECT_EQ(form->Timer1.interval(), 200);
    // Five ticks make a second, and the caption's division drops the rest: ticks 1 to 4 show 0,
    // tick 5 shows 1. Tick 35 puts the ball at 5 * 35 * 35 + 660 = 6785.
    for (int tick = 1; tick <= 35; ++tick) {
        ticks(1);
        EXPECT_EQ(form->Shape1(0).top(), 5 * tick * tick + 660) << "tick " << tick;
        EXPECT_EQ(form->Label1.caption(), " " + std::to_string(tick / 5) + "秒") << "tick " << tick;
    }
    ticks(1);
    EXPECT_EQ(form->ticks, 36);
    // The stopping tick still works out its place, 5 * 36 * 36 + 660 = 7140, but the ball isn't
    // moved there.
    EXPECT_EQ(form->ballTop, 7140);
    EXPECT_EQ(form->Shape1(0).top(), 6785);
    EXPECT_EQ(form->Label1.caption(), " 7秒");
    EXPECT_EQ(form->Timer1.interval(), 0);

    // A stopped timer raises nothing more.
    ticks(3);
    EXPECT_EQ(form->ticks, 36);
    EXPECT_TRUE(pupil.errors().empty());
}

TEST_F(Drop, TrailMarksEveryWholeSecondOnTheBallsPlace)
{
    choose(form->Option6);
    drop();
    ticks(1);
    EXPECT_TRUE(markerShown(1)) << "the marker of second 0 shows on the very first tick";
    int tick = 1;
    for (int second = 1; second <= 7; ++second) {
        // Stops one tick short of the whole second, to see that the marker isn't there early: for
        // second 1, 5 - 1 - 1 = 3 more ticks lead to tick 4, and the single tick below to tick 5.
        ticks(5 * second - 1 - tick);
        tick = 5 * second;
        EXPECT_FALSE(markerShown(second + 1)) << second;
        ticks(1);
        EXPECT_TRUE(markerShown(second + 1)) << second;
        EXPECT_EQ(form->Shape1(second + 1).top(), form->Shape1(0).top());
    }
    ticks(1); // the stopping tick adds nothing
    EXPECT_EQ(form->Timer1.interval(), 0);
}

// The lines a drop prints, as texts at their places: the second and metres beside the
// ruler at the ball's place each whole second, the zero line at the top.
struct PrintedDrop {
    const char* choice;
    std::vector<std::string> lines; // from the top down
    // Names a failing case by its choice.
    friend void PrintTo(const PrintedDrop& drop, std::ostream* os) { *os << drop.choice; }
};

class PrintedLines : public Drop, public ::testing::WithParamInterface<PrintedDrop> {};

TEST_P(PrintedLines, AreTheWholeSecondsAtTheBallsPlaces)
{
    const PrintedDrop& expected = GetParam();
    // Only this one name picks Option3; any other text falls to Option5.
    choose(std::string(expected.choice) == "すべて" ? form->Option3 : form->Option5);
    drop();
    ticks(36);
    // The zero line is printed again at every tick, so it moves on in the printing order.
    std::vector<forms::PrintedText> printed = form->printedTexts();
    // Places grow with the second, so after sorting the index of a line is its second.
    std::sort(printed.begin(), printed.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    // Must stop the test on a mismatch, since the loop indexes the expected lines by the printed
    // ones' count.
    ASSERT_EQ(printed.size(), expected.lines.size());
    for (std::size_t k = 0; k < printed.size(); ++k) {
        const int second = static_cast<int>(k);
        EXPECT_EQ(printed[k].text, expected.lines[k]) << second;
        // In the window's pixels: 5500 twips across, and 150 twips below the ball's top.
        EXPECT_DOUBLE_EQ(printed[k].x, 5500.0 / 15) << second;
        // The zero line has a place of its own, 760 twips, where the formula would give 810.
        // Second 2 is at 125 * 4 + 660 + 150 = 1310 twips, divided by 15 for pixels.
        EXPECT_DOUBLE_EQ(printed[k].y, (second == 0 ? 760 : 125 * second * second + 660 + 150) / 15.0) << second;
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, PrintedLines,
                         ::testing::Values(PrintedDrop{"すべて",
                                                       {" 0秒 0ｍ", " 1秒 5ｍ", " 2秒 20ｍ", " 3秒 45ｍ", " 4秒 80ｍ",
                                                        " 5秒 125ｍ", " 6秒 180ｍ", " 7秒 245ｍ"}},
                                           PrintedDrop{"前半", {" 0秒 0ｍ", " 1秒 5ｍ", " 2秒 20ｍ", " 3秒 45ｍ"}}));

TEST_F(Drop, NoDataErasesThePrintedLinesAndPrintsNoMore)
{
    choose(form->Option3);
    drop();
    // Eleven ticks pass the whole seconds at ticks 5 and 10, which with the zero line makes three.
    ticks(11);
    ASSERT_EQ(form->printedTexts().size(), 3u) << "0, 1 and 2 s";
    choose(form->Option4);
    EXPECT_TRUE(form->printedTexts().empty());
    // Runs on to tick 21, past ticks 15 and 20, where the earlier choice would have printed
    // seconds 3 and 4.
    ticks(10);
    EXPECT_TRUE(form->printedTexts().empty());
}

TEST_F(Drop, OptionsChangedMidDropActFromTheNextTick)
{
    drop();
    // Seconds 1 and 2, at ticks 5 and 10, go by before the trail is chosen.
    ticks(12);
    choose(form->Option6);
    ticks(3); // tick 15, three seconds
    EXPECT_TRUE(markerShown(1));
    EXPECT_FALSE(markerShown(2)) << "seconds already passed are not marked afterwards";
    EXPECT_FALSE(markerShown(3));
    EXPECT_TRUE(markerShown(4));

    choose(form->Option7);
    for (int i = 1; i <= 8; ++i) EXPECT_FALSE(markerShown(i)) << i;
    // The ball is element 0 of the same array as the markers, so hiding them must leave it out.
    EXPECT_TRUE(form->Shape1(0).visible());
    choose(form->Option6);
    // Tick 16 is no whole second: the marker of second 0 comes back on any tick, but that of
    // second 3 had its turn at tick 15.
    ticks(1);
    EXPECT_TRUE(markerShown(1));
    EXPECT_FALSE(markerShown(4));
    ticks(4); // tick 20
    EXPECT_TRUE(markerShown(5));
    EXPECT_EQ(form->Shape1(0).top(), 2660) << "the ball kept falling throughout";
}

TEST_F(Drop, PressingDropAgainRestartsTheFall)
{
    drop();
    ticks(20);
    drop();
    EXPECT_EQ(form->Shape1(0).top(), 2660) << "nothing moves until the next tick";
    // The first tick of the new fall gives 5 * 1 * 1 + 660 = 665, so the count began again from
    // zero.
    ticks(1);
    EXPECT_EQ(form->Shape1(0).top(), 665);

    // With the tick above, these make the 36 that end a fall.
    ticks(35); // to the stop
    EXPECT_EQ(form->Timer1.interval(), 0);
    drop();
    // After a finished fall too, the ball and caption keep their last state until the first new
    // tick.
    EXPECT_EQ(form->Shape1(0).top(), 6785);
    EXPECT_EQ(form->Label1.caption(), " 7秒");
    ticks(1);
    EXPECT_EQ(form->Shape1(0).top(), 665);
    EXPECT_EQ(form->Label1.caption(), " 0秒");
}

TEST_F(Drop, QuitEndsTheProgramMidDrop)
{
    drop();
    ticks(5);
    pupil.click(form->Command1);
    EXPECT_TRUE(pupil.ended());
    // Time for a sixth tick passes, which would raise the count if the timer still ran.
    ticks(1);
    EXPECT_EQ(form->ticks, 5) << "nothing runs after the end";
}

} // namespace
