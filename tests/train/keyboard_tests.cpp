// The motion-graph lesson as a screen reader and the keyboard meet it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/testing.h"
#include "train/form1.h"

namespace {

using forms::testing::Accessible;
using forms::testing::Harness;

class Keyboard : public ::testing::Test {
protected:
    Harness pupil;
    std::unique_ptr<train::Form1> form = std::make_unique<train::Form1>();

    void SetUp() override
    {
        pupil.start(*form);
        form->Combo1.setText("0");
    }

    bool has(const std::string& role, const std::string& name) { return pupil.hasAccessible(*form, role, name); }
    // What a reader says of the focused control: its name, or the label that names it.
    std::string focusedName()
    {
        const Accessible a = pupil.focused();
        return a.role == "combo" || a.name.empty() ? a.labelledBy : a.name;
    }
};

TEST_F(Keyboard, EveryControlHasAnAccessibleName)
{
    for (const char* caption : {"初期画面", "列車 自動", "列車 手動", "列車・ランナー 自動", "列車・ランナー 手動", "次",
                                "列車・自動車 自動", "列車・自動車 手動", "終了"})
        EXPECT_TRUE(has("button", caption)) << caption;
    // The check boxes are named by the labels beside them, not their hidden captions.
    for (const char* label : {"グラフ", "位置", "時間", "値"}) EXPECT_TRUE(has("check", label)) << label;
    EXPECT_FALSE(has("check", "Check1"));
    EXPECT_TRUE(has("combo", "表示速度")) << "the speed list is labelled by 表示速度";
    EXPECT_TRUE(has("edit", "時間"));
    for (const char* label : {"関数の利用", "時間", "秒", "列車", "ランナー", "自動車", "表示速度"})
        EXPECT_TRUE(has("text", label)) << label;
}

TEST_F(Keyboard, TheTimeDisplayAnnouncesItsValue)
{
    pupil.click(form->Command1);
    std::string shown = "(no time display)";
    for (const Accessible& a : pupil.accessibleTree(*form))
        if (a.role == "edit" && a.name == "時間") shown = a.value;
    EXPECT_EQ(shown, " 60.0");
}

TEST_F(Keyboard, TabGoesDownTheLeftColumnThenTheSpeedList)
{
    EXPECT_EQ(focusedName(), "初期画面");
    std::vector<std::string> order;
    for (int k = 0; k < 12; ++k) {
        pupil.press("Tab");
        order.push_back(focusedName());
    }
    // "次" is disabled at rest and passed by; the time display and the value label show
    // results, which nobody types into, and are out of the order.
    EXPECT_EQ(order, (std::vector<std::string>{"列車 自動", "列車 手動", "列車・ランナー 自動", "列車・ランナー 手動",
                                               "列車・自動車 自動", "列車・自動車 手動", "グラフ", "位置", "時間", "値",
                                               "表示速度", "終了"}));
}

TEST_F(Keyboard, SpaceTicksABoxAndPlaysARun)
{
    while (focusedName() != "時間") pupil.press("Tab");
    pupil.press("Space");
    EXPECT_EQ(form->Check3.value(), 1);
    while (focusedName() != "列車 自動") pupil.press("Backtab");
    pupil.press("Space");
    EXPECT_EQ(form->t, 121);
    EXPECT_EQ(form->Shape1(0).top(), 128);
    EXPECT_EQ(form->Line6.x1(), 170) << "the time cursor followed the run";
}

// No single key on a freshly opened lesson ends it: the keyboard starts on
// "初期画面", which only draws the paper again.
class StrayKey : public Keyboard, public ::testing::WithParamInterface<const char*> {};

TEST_P(StrayKey, AtStartLeavesTheLessonOpen)
{
    pupil.press(GetParam());
    EXPECT_FALSE(pupil.ended());
    EXPECT_EQ(form->t, 7) << "no run started";
}

INSTANTIATE_TEST_SUITE_P(Keys, StrayKey, ::testing::Values("Space", "Return", "Up", "Down", "Left", "Right"));

} // namespace
