#pragma once
// The train lesson played by a scripted pupil, who watches every pump of a run.
#include <gtest/gtest.h>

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
inline void PrintTo(Color c, std::ostream* out)
{
    char text[16];
    std::snprintf(text, sizeof text, "&H%08X&", static_cast<unsigned>(c.value));
    *out << text;
}
} // namespace forms

namespace lesson_tests {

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

} // namespace lesson_tests
