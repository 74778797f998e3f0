// What a screen reader finds in the free-fall window, read through Qt's accessibility
// interface while a scripted pupil drops the ball.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "balldrop/form1.h"
#include "forms/testing.h"

namespace {

using balldrop::Form1;
using forms::testing::Accessible;
using forms::testing::Harness;

class Reader : public ::testing::Test {
protected:
    Harness pupil;
    std::unique_ptr<Form1> form = std::make_unique<Form1>();

    void SetUp() override { pupil.start(*form); }

    // Ticks at their real pace, so that the reader is told of each whole second.
    void ticks(int n)
    {
        for (int k = 0; k < n; ++k) {
            pupil.advanceClock(200);
            pupil.fire(form->Timer1);
        }
    }
    std::vector<Accessible> tree() { return pupil.accessibleTree(*form); }
    Accessible find(const std::string& role, const std::string& name)
    {
        for (const Accessible& a : tree())
            if (a.role == role && a.name == name) return a;
        return {};
    }
    // The printed data lines, in the order the reader meets them.
    std::vector<std::string> dataLines()
    {
        std::vector<std::string> lines;
        for (const Accessible& a : tree())
            if (a.role == "text" && a.name.find("秒") != std::string::npos && a.name.find("メートル") != std::string::npos)
                lines.push_back(a.name);
        return lines;
    }
    std::string statusText()
    {
        for (const Accessible& a : tree())
            if (a.role == "status") return a.name;
        return "(no status)";
    }
};

TEST_F(Reader, TheWindowFramesAndPicturesHaveRolesAndJapaneseNames)
{
    const std::vector<Accessible> all = tree();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].role, "window");
    EXPECT_EQ(all[0].name, "４．関数(q.Zanvo)");
    // A description that only repeated the name would be heard twice.
    EXPECT_EQ(find("image", "斜塔の絵").description, "");
    EXPECT_EQ(find("image", "観察する人の絵").description, "");
    for (const Accessible& a : all) EXPECT_EQ(a.name.find("Picture"), std::string::npos) << a.name;
    // Each group is followed by its own choices, so the two "なし" stand apart.
    std::vector<std::string> groupsAndChoices;
    for (const Accessible& a : all)
        if (a.role == "group" || a.role == "radio") groupsAndChoices.push_back(a.role == "group" ? "[" + a.name + "]" : a.name);
    EXPECT_EQ(groupsAndChoices, (std::vector<std::string>{"[目盛り]", "あり", "なし", "[データ表示]", "すべて", "前半", "なし",
                                                          "[ボールの跡]", "残す", "残さない"}));
    EXPECT_EQ(find("button", "ボールを 落とす").role, "button") << "the caption's blanks read as one";
}

TEST_F(Reader, AFullDropReadsBackItsDataLinesInOrderAndIsAnnounced)
{
    pupil.click(form->Option3);
    pupil.click(form->Command2);
    EXPECT_EQ(find("image", "ボール").description, "落ちた距離 0メートル");
    ticks(10);
    EXPECT_EQ(dataLines(), (std::vector<std::string>{"0秒0メートル", "1秒5メートル", "2秒20メートル"}));
    EXPECT_EQ(find("image", "ボール").description, "落ちた距離 20メートル");
    EXPECT_EQ(statusText(), "");
    ticks(26);
    EXPECT_EQ(dataLines(), (std::vector<std::string>{"0秒0メートル", "1秒5メートル", "2秒20メートル", "3秒45メートル",
                                                     "4秒80メートル", "5秒125メートル", "6秒180メートル", "7秒245メートル"}));
    EXPECT_EQ(find("image", "ボール").description, "落ちた距離 245メートル");
    EXPECT_EQ(statusText(), "落下が終わりました。ボール 落ちた距離 245メートル");

    // Erasing the lines takes them from the reader too; the next drop clears the news.
    pupil.click(form->Option4);
    EXPECT_TRUE(dataLines().empty());
    pupil.click(form->Command2);
    ticks(5);
    EXPECT_EQ(statusText(), "");
}

// A reader's review finds the last line and the ball where they show, also at once
// after the window is zoomed at rest, when no handler runs to bring the tree up to date.
TEST_F(Reader, TheLastLineAndTheBallStandWhereTheyShowAtEveryZoom)
{
    pupil.click(form->Option3);
    pupil.click(form->Command2);
    ticks(36);
    for (double zoom : {1.0, 2.0}) {
        form->setZoom(zoom);
        const Accessible line = find("text", "7秒245メートル"), ball = find("image", "ボール");
        ASSERT_GT(line.width, 0) << zoom;
        ASSERT_GT(ball.width, 0) << zoom;
        const forms::testing::Image shot = pupil.screen(*form);
        EXPECT_EQ(shot.at(ball.x + ball.width / 2, ball.y + ball.height / 2), forms::Color(0x0000FFFF))
            << "the ball's yellow at zoom " << zoom;
        int dark = 0;
        for (int y = line.y; y < line.y + line.height; ++y)
            for (int x = line.x; x < line.x + line.width; ++x) dark += shot.at(x, y).red() < 128;
        EXPECT_GT(dark, 20 * zoom * zoom) << "the line's letters at zoom " << zoom;
    }
}

TEST_F(Reader, TheFirstHalfReadsFourLines)
{
    pupil.click(form->Option5);
    pupil.click(form->Command2);
    ticks(36);
    EXPECT_EQ(dataLines(), (std::vector<std::string>{"0秒0メートル", "1秒5メートル", "2秒20メートル", "3秒45メートル"}));
}

} // namespace
