#pragma once
// The free-fall lesson played by a scripted pupil: the timer is fired by the test, so
// every tick is one call and the expected places come out exact.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "balldrop/form1.h"
#include "forms/testing.h"

namespace drop_tests {

using balldrop::Form1;
using forms::Color;
using forms::testing::Harness;
using forms::testing::Image;

constexpr Color yellow = 0x0000FFFF, darkBlue = 0x00800000, white = 0x00FFFFFF, red = 0x000000FF, black = 0x00000000;

class Drop : public ::testing::Test {
protected:
    Harness pupil;
    std::unique_ptr<Form1> form = std::make_unique<Form1>();

    void SetUp() override { pupil.start(*form); }

    void choose(forms::OptionButton& option) { pupil.click(option); }
    void drop() { pupil.click(form->Command2); }
    void ticks(int n)
    {
        for (int k = 0; k < n; ++k) pupil.fire(form->Timer1);
    }
    bool markerShown(int index) { return form->Shape1(index).visible(); }

    // Whether anything dark was printed in the box, in window pixels.
    static bool inked(const Image& image, int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (image.at(x, y).red() < 128 && image.at(x, y).green() < 128 && image.at(x, y).blue() < 128) return true;
        return false;
    }
    // The printed line that starts at (5500, yTwips): from its left edge to well past
    // "7秒 245ｍ", a little over one text line high.
    static bool printedAt(const Image& image, int yTwips) { return inked(image, 370, yTwips / 15 + 1, 420, yTwips / 15 + 10); }
};

} // namespace drop_tests
