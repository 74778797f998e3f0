// What a screen reader finds in the motion-graph window, read through Qt's
// accessibility interface while a scripted pupil plays the runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/testing.h"
#include "train/form1.h"

namespace {

using forms::testing::Accessible;
using forms::testing::Harness;
using train::Form1;

class Reader : public ::testing::Test {
protected:
    Harness pupil;
    std::unique_ptr<Form1> form = std::make_unique<Form1>();

    void SetUp() override { pupil.start(*form); }

    Accessible find(const std::string& role, const std::string& name)
    {
        for (const Accessible& a : pupil.accessibleTree(*form))
            if (a.role == role && a.name == name) return a;
        return {};
    }
    std::string place(const std::string& object) { return find("image", object).description; }
    std::string graph() { return find("canvas", "グラフ").description; }
    std::string status()
    {
        for (const Accessible& a : pupil.accessibleTree(*form))
            if (a.role == "status") return a.name;
        return "(no status)";
    }
};

TEST_F(Reader, NamesAreSpokenFormsOfTheCaptions)
{
    for (const char* name : {"列車 自動", "列車 手動", "列車・ランナー 自動", "列車・ランナー 手動", "列車・自動車 自動"})
        EXPECT_EQ(find("button", name).name, name);
    EXPECT_EQ(find("text", "ランナー").name, "ランナー");
    EXPECT_EQ(find("window", "４.関数 (by q.Zanvo)").role, "window");
    EXPECT_EQ(graph(), "点はまだありません");
    for (const Accessible& a : pupil.accessibleTree(*form)) EXPECT_NE(a.name, "gamen");
    // The paper's labels are there to be read, their blanks as pauses.
    EXPECT_EQ(find("text", "20 40 60 80 (秒)").role, "text");
    EXPECT_EQ(find("text", "６００").role, "text");
    // At rest the runner and the car wait behind the start line.
    EXPECT_EQ(place("列車"), "スタートから 0メートル");
    EXPECT_EQ(place("ランナー"), "スタートの手前 100メートル");
}

TEST_F(Reader, EachRunEndsWithItsObjectsPlacesAndTheLastPointsOfTheGraph)
{
    struct Case {
        const char* button;
        std::vector<std::pair<const char*, const char*>> places;
        const char* graph;
        const char* status;
    };
    pupil.click(form->Check2); // the dots
    form->Combo1.setText("5");
    // clang-format off
    const Case cases[] = {
        {"Command1", {{"列車", "スタートから 600メートル"}, {"ランナー", "スタートの手前 100メートル"}}, "最後の点 列車 60秒 600メートル",
         "走行が終わりました。列車 スタートから 600メートル"},
        // The runner's first dot lies level with the resting car; it is the runner's.
        {"Command2", {{"列車", "スタートから 600メートル"}, {"ランナー", "スタートから 300メートル"}, {"自動車", "スタートの手前 100メートル"}},
         "最後の点 列車 60秒 600メートル、ランナー 60秒 300メートル", "走行が終わりました。列車 スタートから 600メートル、ランナー スタートから 300メートル"},
        {"Command7", {{"列車", "スタートから 600メートル"}, {"自動車", "スタートから 600メートル"}}, "最後の点 列車 60秒 600メートル、自動車 60秒 600メートル",
         "走行が終わりました。列車 スタートから 600メートル、自動車 スタートから 600メートル"},
    };
    // clang-format on
    for (const Case& c : cases) {
        pupil.click(static_cast<forms::Form&>(*form).control<forms::CommandButton>(c.button));
        for (const auto& [object, where] : c.places) EXPECT_EQ(place(object), where) << c.button << " " << object;
        EXPECT_EQ(graph(), c.graph) << c.button;
        EXPECT_EQ(status(), c.status) << c.button;
    }
    pupil.click(form->Command3);
    EXPECT_EQ(graph(), "点はまだありません") << "fresh paper";
    EXPECT_EQ(status(), "");
}

// At "20" a lesson second passes every 40 ms or so; a reader told at each would have
// every sentence cut off by the next.
TEST_F(Reader, PlacesAreToldAtMostOnceInAReadersSentence)
{
    std::vector<std::uint32_t> told; // when the train's place changed for the reader
    std::string last = place("列車");
    pupil.onEveryPump([&](long long) {
        const std::string now = place("列車");
        if (now != last) told.push_back(pupil.clock());
        last = now;
    });
    pupil.click(form->Command1);
    ASSERT_EQ(form->t, 121);
    ASSERT_GE(told.size(), 2u) << "the run is told as it goes";
    for (size_t i = 1; i < told.size(); ++i)
        EXPECT_GE(told[i] - told[i - 1], 750u) << "between the places told at " << told[i - 1] << " and " << told[i] << " ms";
}

TEST_F(Reader, AWaitingManualRunIsReportedAndNextClearsIt)
{
    form->Combo1.setText("5");
    // At every pump: what the status says, and when; "次" as soon as it says the run
    // waits.
    std::vector<std::pair<std::string, std::string>> heard; // time shown, status
    pupil.onEveryPump([&](long long) {
        const std::string now = status();
        if (heard.empty() || heard.back().second != now) heard.emplace_back(form->Text1.text(), now);
        if (now == "次を押すと進みます") pupil.click(form->Command6);
    });
    pupil.click(form->Command4);
    EXPECT_EQ(form->t, 121);
    // Reported at each of the six pauses after the first step, and cleared as soon as
    // the run goes on; the end is told last.
    std::vector<std::string> waits;
    for (size_t i = 0; i < heard.size(); ++i) {
        if (heard[i].second != "次を押すと進みます") continue;
        waits.push_back(heard[i].first);
        if (i + 1 < heard.size()) {
            EXPECT_EQ(heard[i + 1].second, "") << "cleared after " << heard[i].first;
        }
    }
    EXPECT_EQ(waits, (std::vector<std::string>{" 10.0", " 20.0", " 30.0", " 40.0", " 50.0", " 60.0"}));
    EXPECT_EQ(status(), "走行が終わりました。列車 スタートから 600メートル");
}

} // namespace
