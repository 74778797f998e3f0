/*
 * Describes the window as compile-time tables, which Form1 takes as template arguments of its base
 * class and the reader guide is checked against. A row's name is the key by which the Form1
 * constructor finds the control, so renaming one means changing both. A row's place counts from
 * the container it names, as Option1's 240, 360 does inside Frame1, and that container's row comes
 * earlier in the table. The rows for lines use the same four columns as two end points. The
 * selected buttons start the lesson with ruler, data and trail off, and the timer's interval of 0
 * keeps it idle until the drop button sets one.
 */
#pragma once
// The free-fall window, a row a control. Places and sizes in twips, colours
// &H00BBGGRR&, fonts in points.
#include <string_view>

#include "forms/layout.h"

namespace balldrop::layout {

using namespace forms;

// The bytes run blue, green, red, the reverse of the usual RRGGBB: 0x00FFC0C0 has blue FF with
// green and red C0, so it is a light blue, and 0x00C0FFFF has blue C0 with green and red FF, a
// light yellow. Each constant colours one frame and the option buttons inside it, so that the
// buttons blend into their frame; changing it here keeps them alike.
inline constexpr Color lightBlue = 0x00FFC0C0, lightPink = 0x00FFC0FF, lightYellow = 0x00C0FFFF;

// clang-format off
inline constexpr Row rows[] = {
//   name         kind                 in         left    top   width  height  caption               colours                                                              font       further
    {"Frame1",    Kind::Frame,         "Form1",   9600,   240,  1575,  1095,   "目盛り",             {.back = lightBlue},                                                 bold(12),    {.tab = 5}},
    {"Option1",   Kind::OptionButton,  "Frame1",   240,   360,   975,   375,   "あり",               {.back = lightBlue},                                                 regular(12), {.tab = 7}},
    {"Option2",   Kind::OptionButton,  "Frame1",   240,   720,  1215,   300,   "なし",               {.back = lightBlue},                                                 regular(12), {.tab = 6, .selected = true}},
    {"Frame2",    Kind::Frame,         "Form1",   9600,  1440,  1575,  1575,   "データ表示",         {.back = lightPink},                                                 bold(12),    {.tab = 8}},
    {"Option3",   Kind::OptionButton,  "Frame2",   240,   360,  1095,   255,   "すべて",             {.back = lightPink},                                                 regular(12), {.tab = 9}},
    {"Option5",   Kind::OptionButton,  "Frame2",   240,   720,   975,   255,   "前半",               {.back = lightPink},                                                 regular(12), {.tab = 11}},
    {"Option4",   Kind::OptionButton,  "Frame2",   240,  1080,  1095,   255,   "なし",               {.back = lightPink},                                                 regular(12), {.tab = 10, .selected = true}},
    {"Frame3",    Kind::Frame,         "Form1",   9600,  3120,  1575,  1335,   "ボールの跡",         {.back = lightYellow},                                               bold(12),    {.tab = 12}},
    {"Option6",   Kind::OptionButton,  "Frame3",   240,   360,  1095,   375,   "残す",               {.back = lightYellow},                                               regular(12), {.tab = 13}},
    {"Option7",   Kind::OptionButton,  "Frame3",   240,   720,  1215,   375,   "残さない",           {.back = lightYellow},                                               regular(12), {.tab = 14, .selected = true}},
    {"Label1",    Kind::Label,         "Form1",  10200,  5040,   855,   405,   "○秒",                {.back = 0x000000FF},                                                bold(20.25), {.tab = 4, .autoSize = true}},
    {"Command2",  Kind::CommandButton, "Form1",   9600,  5520,  1575,   975,   "ボールを   落とす",  {},                                                                  bold(12),    {.tab = 3}},
    {"Command1",  Kind::CommandButton, "Form1",   9960,  6960,  1215,   495,   "終了",               {},                                                                  bold(12),    {.tab = 2, .quits = true}},
    {"Picture1",  Kind::PictureBox,    "Form1",    120,    68,  3735,  7455,   "",                   {.back = SystemColor::WindowBackground, .fore = SystemColor::WindowText}, defaultFont, {.tab = 0, .borderStyle = BorderStyle::None, .picture = "tower.jpg"}},
    {"Picture2",  Kind::PictureBox,    "Form1",   6500,   100,  2640,  7455,   "",                   {.back = SystemColor::WindowBackground, .fore = SystemColor::WindowText}, defaultFont, {.tab = 1, .borderStyle = BorderStyle::None, .picture = "observer.jpg"}},
    {"Timer1",    Kind::Timer,         "Picture2", 2160,   120,     0,     0,   "",                   {},                                                                  defaultFont, {.interval = 0}},
    {"Shape1(0)", Kind::Shape,         "Form1",   3900,   660,   375,   495,   "",                   {.back = 0x0000FFFF},                                                defaultFont, {.shape = ShapeKind::Circle, .backStyle = BackStyle::Opaque}},
//                                                 x1      y1      x2      y2
    {"Line1",     Kind::Line,          "Form1",    360,  6240,  8000,  6240,   "",                   {},                                                                  defaultFont, {.borderWidth = 2}},
    {"Line2",     Kind::Line,          "Form1",   5520,   480,  6720,   480,   "",                   {},                                                                  defaultFont, {}},
    {"Line3(0)",  Kind::Line,          "Form1",   5520,   840,  6720,   840,   "",                   {},                                                                  defaultFont, {}},
};
// clang-format on

// The window's own lines, shape and label, topmost first.
inline constexpr std::string_view stacking[] = {"Label1", "Line3(0)", "Line2", "Shape1(0)", "Line1"};

// The client size is in pixels, unlike the rows: at 15 twips to the pixel, 759 × 506 makes 11385 ×
// 7590 twips. That holds the frames, whose right edge is 9600 + 1575 = 11175, and Picture2, whose
// bottom is 100 + 7455 = 7555. The twips scale mode lets the handlers place the ball, ruler and
// printed text in the rows' own unit. The 660 in Form_Load, Timer1_Timer and the reader guide is
// the top of Shape1(0), so moving that row means changing all three.
inline constexpr FormRow window{.caption = "４．関数(q.Zanvo)",
                                .back = 0x00FFFFFF,
                                .clientWidth = 759,
                                .clientHeight = 506,
                                .scaleMode = ScaleMode::Twips,
                                .autoRedraw = false};

} // namespace balldrop::layout
