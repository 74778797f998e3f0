// What the free-fall window's reader guide tells a screen reader, and when, as every
// backend's reader part is told it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "balldrop/form1.h"
#include "balldrop/reader.h"
#include "forms/testing.h"
#include "tests/reader_heard.h"

namespace {

using balldrop::Form1;

class Told : public ::testing::Test {
protected:
    forms::testing::Harness pupil;
    std::unique_ptr<Form1> form = std::make_unique<Form1>();
    std::shared_ptr<readertest::Heard> heard = readertest::hear(*form, balldrop::readerGuide());

    void SetUp() override { pupil.start(*form); }

    // Ticks at their real pace, a fifth of a second each.
    void ticks(int n)
    {
        for (int k = 0; k < n; ++k) {
            pupil.advanceClock(200);
            pupil.fire(form->Timer1);
        }
    }
};

// Each whole second of the fall is said once as the label shows it, with where the
// ball is; the end is said at once.
TEST_F(Told, AFallSaysEachWholeSecondOnceAndItsEnd)
{
    pupil.click(form->Option3); // every data line
    pupil.click(form->Command2);
    ticks(36);
    const std::vector<std::string> fall{
        "0秒",
        "1秒、ボール 落ちた距離 5メートル",
        "2秒、ボール 落ちた距離 20メートル",
        "3秒、ボール 落ちた距離 45メートル",
        "4秒、ボール 落ちた距離 80メートル",
        "5秒、ボール 落ちた距離 125メートル",
        "6秒、ボール 落ちた距離 180メートル",
        "7秒、ボール 落ちた距離 245メートル",
        "落下が終わりました。ボール 落ちた距離 245メートル",
    };
    EXPECT_EQ(heard->sentences(), fall);
    EXPECT_EQ(heard->status, fall.back());

    // Dropped again at once, its first second begins while the end is still being
    // said: it is passed over, and every later second is said with its own distance.
    heard->said.clear();
    pupil.click(form->Command2);
    ticks(36);
    EXPECT_EQ(heard->sentences(), std::vector<std::string>(fall.begin() + 1, fall.end())) << "the second drop";
}

// The printed lines are the fall's results: the reader finds them on the window and in
// the results list, and loses them from both when they are erased.
TEST_F(Told, ThePrintedLinesAreTheResultsUntilErased)
{
    pupil.click(form->Option5); // the first half
    pupil.click(form->Command2);
    ticks(36);
    const std::vector<std::string> lines{"0秒0メートル", "1秒5メートル", "2秒20メートル", "3秒45メートル"};
    EXPECT_EQ(heard->printed(), lines);
    EXPECT_EQ(heard->results, lines);
    pupil.click(form->Option4); // none
    EXPECT_TRUE(heard->printed().empty());
    EXPECT_EQ(heard->results, (std::vector<std::string>{"結果はまだありません"}));
}

} // namespace
