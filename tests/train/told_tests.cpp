// What the motion-graph window's reader guide tells a screen reader, and when, as every
// backend's reader part is told it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/testing.h"
#include "tests/reader_heard.h"
#include "train/form1.h"
#include "train/reader.h"

namespace {

using forms::detail::Reader;
using train::Form1;

class Told : public ::testing::Test {
protected:
    forms::testing::Harness pupil;
    std::unique_ptr<Form1> form = std::make_unique<Form1>();
    std::shared_ptr<readertest::Heard> heard = readertest::hear(*form, train::readerGuide());

    void SetUp() override { pupil.start(*form); }
};

// At "20" a lesson second passes every 40 ms or so. Each step is said as soon as a
// reader has had time for the one before, with the place reached by then; the end is
// said at once.
TEST_F(Told, AFastRunIsToldNoFasterThanAReaderSpeaksAndNoSlower)
{
    form->Combo1.setText("20");
    pupil.click(form->Command1);
    ASSERT_EQ(form->t, 121);
    ASSERT_GE(heard->said.size(), 4u) << "steps, and the end";
    EXPECT_EQ(heard->said.back().sentence, "走行が終わりました。列車 スタートから 600メートル");
    const std::vector<readertest::Heard::Said> steps(heard->said.begin(), heard->said.end() - 1);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const std::uint32_t gap = steps[i].ms - steps[i - 1].ms;
        EXPECT_GE(gap, Reader::leastGapMs) << steps[i - 1].sentence << " cut off by " << steps[i].sentence;
        EXPECT_LT(gap, Reader::leastGapMs + 100) << steps[i].sentence << " held back";
        EXPECT_NE(steps[i].sentence.rfind("秒、列車 スタートから "), std::string::npos) << steps[i].sentence;
    }
}

// The time boxes repeat the clock; a reader hears their text only with a sentence
// said, never at every change in between.
TEST_F(Told, TheTimeBoxesAreToldOnlyWithWhatIsSaid)
{
    form->Combo1.setText("20");
    pupil.click(form->Command1);
    ASSERT_GE(heard->texts.size(), 3u);
    for (const readertest::Heard::Said& text : heard->texts) {
        const bool withASentence = std::any_of(heard->said.begin(), heard->said.end(),
                                               [&](const readertest::Heard::Said& s) { return s.ms == text.ms; });
        EXPECT_TRUE(withASentence) << text.sentence << " told at " << text.ms << " ms";
    }
    EXPECT_EQ(heard->texts.back().sentence, "Text1  60.0") << "the end, as the box shows it";
}

TEST_F(Told, AWaitingRunSaysWhereItStoppedAndWhatToPress)
{
    form->Combo1.setText("5");
    std::vector<std::string> statuses;
    pupil.onEveryPump([&](long long) {
        if (statuses.empty() || statuses.back() != heard->status) statuses.push_back(heard->status);
        if (heard->status == "次を押すと進みます") pupil.click(form->Command6);
    });
    pupil.click(form->Command4);
    // The first step is told as the run starts, before anything has moved.
    EXPECT_EQ(heard->sentences(), (std::vector<std::string>{
                                      "0秒",
                                      "10秒、列車 スタートから 16.7メートル。次を押すと進みます",
                                      "20秒、列車 スタートから 66.7メートル。次を押すと進みます",
                                      "30秒、列車 スタートから 150メートル。次を押すと進みます",
                                      "40秒、列車 スタートから 266.7メートル。次を押すと進みます",
                                      "50秒、列車 スタートから 416.7メートル。次を押すと進みます",
                                      "60秒、列車 スタートから 600メートル。次を押すと進みます",
                                      "走行が終わりました。列車 スタートから 600メートル",
                                  }));
    // Each wait is cleared from the status line as soon as the run goes on.
    for (std::size_t i = 0; i + 1 < statuses.size(); ++i)
        if (statuses[i] == "次を押すと進みます") EXPECT_EQ(statuses[i + 1], "") << "after wait " << i;
    EXPECT_EQ(heard->status, "走行が終わりました。列車 スタートから 600メートル");
}

TEST_F(Told, TheResultsAreTheGraphsLastPointsUntilFreshPaper)
{
    EXPECT_EQ(heard->results, (std::vector<std::string>{"結果はまだありません"}));
    pupil.click(form->Check2); // the dots
    form->Combo1.setText("5");
    pupil.click(form->Command2);
    const std::vector<std::string> last{"列車 60秒 600メートル", "ランナー 60秒 300メートル"};
    EXPECT_EQ(heard->results, last);
    EXPECT_EQ(heard->described["gamen"], "最後の点 列車 60秒 600メートル、ランナー 60秒 300メートル");
    EXPECT_EQ(heard->places["ランナー"], "スタートから 300メートル");
    pupil.click(form->Command3);
    EXPECT_EQ(heard->results, (std::vector<std::string>{"結果はまだありません"}));
    EXPECT_EQ(heard->described["gamen"], "点はまだありません");
}

} // namespace
