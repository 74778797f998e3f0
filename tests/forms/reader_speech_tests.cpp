// What a screen reader is told of a lesson at work, and when: the sentences and their
// pace, with the time given by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/core/reader_speech.h"

namespace {

using namespace forms::detail;

// A run's steps as the guide meets them: each (ms, lesson second) is a moment when the
// reader may be told of the run; the seconds said are what a reader hears.
std::vector<double> saidSeconds(const std::vector<std::pair<std::uint32_t, double>>& moments)
{
    // The pace starts fresh for each list, so no case inherits a last second or a gap from the one
    // before.
    SpeechPace pace;
    std::vector<double> said;
    for (const auto& [ms, second] : moments) {
        // Refused moments matter too: a second first met inside the gap counts as seen, and asking
        // again once the gap is over does not make it due.
        if (!pace.stepDue(ms, second)) continue;
        // The next gap is measured from here: in the fast run 4 is said at 760 ms, so 5 at 800 is
        // only 40 ms later and is dropped, while 6 at 1600 is 840 ms later and is said.
        pace.stepSaid(ms, second);
        said.push_back(second);
    }
    return said;
}

TEST(ReaderSpeech, AStepIsSaidAsItsSecondBeginsAndNoSoonerThanTheGap)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint32_t, double>> moments;
        std::vector<double> said;
    };
    // In the last case the unsigned difference carries across the wrap: 0xFFFFFF00 to 0x100 is 512
    // ms, still inside the gap, and to 0x300 is 1024 ms, past it.
    for (const Case& c : {
             Case{"a second lasting several steps is said once",
                  {{0, 0}, {200, 0}, {400, 0}, {1000, 1}, {1200, 1}, {2000, 2}},
                  {0, 1, 2}},
             Case{"a fast run says what it reaches after each gap, skipping seconds",
                  {{0, 0}, {100, 1}, {200, 2}, {700, 3}, {760, 4}, {800, 5}, {1600, 6}},
                  {0, 4, 6}},
             Case{"a second that begins within the gap is passed over, not said late with later places",
                  {{0, 0}, {300, 1}, {749, 1}, {750, 1}, {900, 1}, {1000, 2}},
                  {0, 2}},
             Case{"the clock wrapping round leaves the gap whole", {{0xFFFFFF00u, 0}, {0x100u, 1}, {0x300u, 2}}, {0, 2}},
         })
        EXPECT_EQ(saidSeconds(c.moments), c.said) << c.what;
}

TEST(ReaderSpeech, OtherSentencesKeepTheGapAndAnEndForgetsTheLastSecond)
{
    SpeechPace pace;
    pace.stepSaid(0, 10);
    EXPECT_TRUE(pace.stepUnsaid(11));
    EXPECT_FALSE(pace.stepUnsaid(10)) << "a stop right after its step says no step again";
    pace.sentenceSaid(1000);
    EXPECT_FALSE(pace.stepDue(1500, 11)) << "a wait or a pace change was just said";
    // Exactly 750 ms after the sentence at 1000, so the gap's end is included; 1500 was only 500
    // ms after it.
    EXPECT_TRUE(pace.stepDue(1750, 12));
    pace.stepSaid(1750, 12);
    pace.runEnded();
    // Again exactly 750 ms on, so only a remembered 12 could hold this step back, and runEnded has
    // cleared it.
    EXPECT_TRUE(pace.stepDue(2500, 12)) << "the next run's first second is new, even where the last one ended";
}

TEST(ReaderSpeech, SentencesReadAsAPupilHearsThem)
{
    EXPECT_EQ(stepSentence(3, {"ボール " + spokenWhere("落ちた距離 ", "", 45)}), "3秒、ボール 落ちた距離 45メートル");
    EXPECT_EQ(stepSentence(-20, {}), "-20秒");
    // The sign picks the wording and is then dropped: -7.5 takes the second phrase and is read as
    // 7.5.
    EXPECT_EQ(endSentence("走行が終わりました", {"列車 " + spokenWhere("スタートから ", "スタートの手前 ", 600),
                                                 "ランナー " + spokenWhere("スタートから ", "スタートの手前 ", -7.5)}),
              "走行が終わりました。列車 スタートから 600メートル、ランナー スタートの手前 7.5メートル");
    EXPECT_EQ(waitSentence("次を押すと進みます", "10秒、列車 スタートから 16.7メートル"),
              "10秒、列車 スタートから 16.7メートル。次を押すと進みます");
    EXPECT_EQ(waitSentence("次を押すと進みます", ""), "次を押すと進みます");
    // Rounded to a tenth, -0.04 is zero, so it takes the first phrase despite its sign.
    EXPECT_EQ(spokenWhere("スタートから ", "", -0.04), "スタートから 0メートル") << "no minus zero";
    EXPECT_EQ(pointLine("列車", 60, 600), "列車 60秒 600メートル");
    for (const auto& [badge, said] : {std::pair{"一時停止中", "一時停止中"},
                                      {"スロー ×½", "スロー 2分の1"},
                                      {"一時停止中 ×¼", "一時停止中 4分の1"},
                                      {"", "通常の速さ"}})
        EXPECT_EQ(paceSentence(badge), said) << badge;
    EXPECT_EQ(spokenUnits("7秒245ｍ"), "7秒245メートル");
    EXPECT_FALSE(describesMore("斜塔の絵", "斜塔の絵"));
    EXPECT_FALSE(describesMore("斜塔の絵", ""));
    EXPECT_TRUE(describesMore("ボール", "落ちた距離 5メートル"));
}

} // namespace
