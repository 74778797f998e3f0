#pragma once
// A small window in pixels for the control, drawing and dispatch tests: two option
// groups (the form's and a frame's), two buttons, a timer and a timer array, three
// shapes and a line control crossing two of them, a clear area on the right for drawing, and below it a
// borderless picture box that keeps its own default scale, twips.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "forms/checkbox.h"
#include "forms/commandbutton.h"
#include "forms/form.h"
#include "forms/frame.h"
#include "forms/line.h"
#include "forms/optionbutton.h"
#include "forms/picturebox.h"
#include "forms/runtime.h"
#include "forms/shape.h"
#include "forms/testing.h"
#include "forms/timer.h"

namespace formstest {

using namespace forms;

inline constexpr Color white = 0x00FFFFFF, black = 0x00000000, red = 0x000000FF, blue = 0x00FF0000, green = 0x0000FF00,
                       yellow = 0x0000FFFF, magenta = 0x00FF00FF, cyan = 0x00FFFF00;

inline constexpr FormRow window{
    .caption = "forms test", .back = white, .clientWidth = 320, .clientHeight = 360, .scaleMode = ScaleMode::Pixels};

// clang-format off
inline constexpr Row rows[] = {
//   name          kind                 in         left  top  width height caption  colours                    font         further
    {"Option1",    Kind::OptionButton,  "Form1",     10,  10,   80,  20,  "One",   {},                         defaultFont, {.selected = true}},
    {"Option2",    Kind::OptionButton,  "Form1",     10,  30,   80,  20,  "Two",   {},                         defaultFont, {}},
    {"Command1",   Kind::CommandButton, "Form1",     10,  60,   80,  25,  "Go",    {},                         defaultFont, {}},
    {"Command2",   Kind::CommandButton, "Form1",    100,  60,   80,  25,  "Stop",  {},                         defaultFont, {}},
    {"Frame1",     Kind::Frame,         "Form1",    200,  10,  110,  90,  "Group", {},                         defaultFont, {}},
    {"Option3",    Kind::OptionButton,  "Frame1",    10,  20,   80,  20,  "Three", {},                         defaultFont, {.selected = true}},
    {"Option4",    Kind::OptionButton,  "Frame1",    10,  45,   80,  20,  "Four",  {},                         defaultFont, {}},
    {"Timer1",     Kind::Timer,         "Form1",      0,   0,    0,   0,  "",      {},                         defaultFont, {.interval = 100}},
    {"Tick(0)",    Kind::Timer,         "Form1",      0,   0,    0,   0,  "",      {},                         defaultFont, {.interval = 50}},
    {"Shape3",     Kind::Shape,         "Form1",     10, 170,   60,  40,  "",      {.back = cyan},             defaultFont, {.backStyle = BackStyle::Opaque}},
    {"Shape1(0)",  Kind::Shape,         "Form1",     20, 120,   40,  40,  "",      {.back = red},              defaultFont, {.backStyle = BackStyle::Opaque}},
    {"Shape2",     Kind::Shape,         "Form1",     80, 120,   40,  40,  "",      {.back = blue},             defaultFont, {.backStyle = BackStyle::Opaque}},
    {"Picture1",   Kind::PictureBox,    "Form1",     10, 250,  300, 100,  "",      {.back = white},            defaultFont, {.borderStyle = BorderStyle::None}},
//                                                   x1   y1    x2   y2
    {"Line1",      Kind::Line,          "Form1",     10, 140,  140, 140,  "",      {.border = green},          defaultFont, {.borderWidth = 3}},
};
// clang-format on

// Shape2 over Line1 over the shapes the list leaves out, which stack in row order:
// Shape1(0) over Shape3.
inline constexpr std::string_view stacking[] = {"Shape2", "Line1"};

class SmallForm : public ::testing::Test {
protected:
    // Before any form: it makes the application.
    forms::testing::Harness harness;
    std::unique_ptr<Form> form = std::make_unique<Form>(window, rows, stacking);

    void SetUp() override { harness.start(*form); }

    template <typename T> T& get(std::string_view name) const { return form->control<T>(name); }
    forms::testing::Image render() { return harness.render(*form); }
};

// Whether any pixel of the box (inclusive) is dark: ink of text or a black line.
inline bool inked(const forms::testing::Image& image, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Color c = image.at(x, y);
            if (c.red() < 128 && c.green() < 128 && c.blue() < 128) return true;
        }
    return false;
}

} // namespace formstest
