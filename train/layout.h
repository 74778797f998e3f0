/*
 * Describes the whole window as compile-time tables. Form1 hands window, rows and stacking to its
 * LaidOut base as template arguments, and the reader guide is checked against rows by a
 * static_assert. The tables are joined only by name strings, with an index in brackets for a
 * control array element, so a renamed control must change in rows, in stacking and in the reader's
 * tables together. Positions carry meaning too: the reader turns a Shape1 top into metres as (368
 * - top) * 2.5, so the train parked at 368 reads 0 and the runner at 408 reads -100. Moving the
 * start line means changing that formula as well.
 */
#pragma once
// The motion-graph window, a row a control. Places and sizes in pixels of the
// container's client area (the window and gamen both work in pixels), colours
// &H00BBGGRR&, fonts in points.
#include <string_view>

#include "forms/layout.h"

namespace train::layout {

using namespace forms;

// Red is the lowest byte and blue the highest of the three, the reverse of the usual web order:
// 0x00FF0000 is pure blue, and 0x00008080 is half green plus half red, hence olive. These names
// are shared, so one edit reaches several controls. green is the window's background and also the
// back colour of most labels and the check boxes, which is what lets them blend into the window.
// olive ties the train's outline to its position lines Line3, and blue ties the runner's outline
// to Line4, so a changed value keeps each object matched with its line.
inline constexpr Color green = 0x00008000, white = 0x00FFFFFF, blue = 0x00FF0000, olive = 0x00008080;

// clang-format off
inline constexpr Row rows[] = {
//   name         kind                 in        left  top  width height caption                 colours                                                font            further
    // The buttons; all but the quit button are graphical so that they show their colour.
    {"Command3",  Kind::CommandButton, "Form1",    72,  88,   81,  41,   "初期画面",             {.back = 0x00C0C0FF},                                  defaultFont,    {.tab = 0, .buttonStyle = ButtonStyle::Graphical}},
    {"Command1",  Kind::CommandButton, "Form1",    16, 144,   57,  41,   " 列　車 自動",         {.back = 0x0080FFFF},                                  defaultFont,    {.tab = 1, .buttonStyle = ButtonStyle::Graphical}},
    {"Command4",  Kind::CommandButton, "Form1",   112, 144,   57,  41,   " 列　車 手動",         {.back = 0x0000FFFF},                                  defaultFont,    {.tab = 2, .buttonStyle = ButtonStyle::Graphical}},
    {"Command2",  Kind::CommandButton, "Form1",     8, 200,   81,  41,   " 列車・ﾗﾝﾅｰ 自動",     {.back = 0x00FFFF80},                                  defaultFont,    {.tab = 3, .buttonStyle = ButtonStyle::Graphical}},
    {"Command5",  Kind::CommandButton, "Form1",    96, 200,   81,  41,   " 列車・ﾗﾝﾅｰ 手動",     {.back = 0x00FFFF00},                                  defaultFont,    {.tab = 4, .buttonStyle = ButtonStyle::Graphical}},
    {"Command6",  Kind::CommandButton, "Form1",   184, 200,   41,  41,   "次",                   {.back = 0x0080C0FF},                                  defaultFont,    {.tab = 5, .buttonStyle = ButtonStyle::Graphical}},
    {"Command7",  Kind::CommandButton, "Form1",     8, 256,   81,  41,   "列車・自動車　自動",   {.back = 0x0080FF80},                                  defaultFont,    {.tab = 6, .buttonStyle = ButtonStyle::Graphical}},
    {"Command8",  Kind::CommandButton, "Form1",    96, 256,   81,  41,   "列車・自動車手動",     {.back = 0x0000FF00},                                  defaultFont,    {.tab = 7, .buttonStyle = ButtonStyle::Graphical}},
    {"end",       Kind::CommandButton, "Form1",   624,  16,   49,  41,   "終了",                 {},                                                    defaultFont,    {.tab = 14, .quits = true}},
    // The check boxes: only the box shows; the label to its left names it.
    {"Check2",    Kind::CheckBox,      "Form1",    96, 312,   17,  17,   "Check2",               {.back = green},                                       defaultFont,    {.tab = 8}},
    {"Check1",    Kind::CheckBox,      "Form1",    96, 344,   17,  17,   "Check1",               {.back = green},                                       defaultFont,    {.tab = 9}},
    {"Check3",    Kind::CheckBox,      "Form1",    96, 376,   17,  17,   "Check3",               {.back = green},                                       defaultFont,    {.tab = 10}},
    {"Check4",    Kind::CheckBox,      "Form1",   168, 376,   17,  17,   "Check4",               {.back = green},                                       defaultFont,    {.tab = 11}},
    // The labels.
    {"Label6",    Kind::Label,         "Form1",    24,   8,  185,  37,   "関数の利用",           {.back = blue, .fore = white},                         regular(27.75), {.autoSize = true}},
    {"Label1",    Kind::Label,         "Form1",   408,  16,   58,  29,   "時間",                 {.back = green, .fore = white},                        regular(21.75), {.autoSize = true}},
    {"Label2",    Kind::Label,         "Form1",   576,  16,   29,  29,   "秒",                   {.back = green, .fore = white},                        regular(21.75), {.autoSize = true}},
    {"Label4",    Kind::Label,         "Form1",   248,  48,   41,  19,   "列車",                 {.back = 0x0000FFFF},                                  bold(14.25),    {.autoSize = true}},
    {"Label5",    Kind::Label,         "Form1",   296,  48,   51,  19,   "ﾗﾝﾅｰ",                 {.back = 0x00FFFF00},                                  bold(14.25),    {.autoSize = true}},
    {"Label11",   Kind::Label,         "Form1",   352,  48,   61,  19,   "自動車",               {.back = 0x0080FF80},                                  bold(14.25),    {.autoSize = true}},
    {"Label8",    Kind::Label,         "Form1",    16, 312,   74,  19,   "グ　ラ　フ",           {.back = green, .fore = white},                        regular(14.25), {.autoSize = true}},
    {"Label7",    Kind::Label,         "Form1",    16, 344,   70,  19,   "位　　 置",            {.back = green, .fore = white},                        regular(14.25), {.autoSize = true}},
    {"Label9",    Kind::Label,         "Form1",    16, 376,   73,  25,   "時　　間",             {.back = green, .fore = white},                        regular(15.75), {}},
    {"Label10",   Kind::Label,         "Form1",   136, 376,   19,  19,   "値",                   {.back = green, .fore = white},                        regular(14.25), {.autoSize = true}},
    {"Label3",    Kind::Label,         "Form1",    16, 424,   76,  19,   "表示速度",             {.back = green, .fore = white},                        regular(14.25), {.autoSize = true}},
    // The speed list, milliseconds to wait after every step.
    {"Combo1",    Kind::ComboBox,      "Form1",    96, 424,   41,  21,   "",                     {},                                                    regular(9.75),  {.tab = 12, .comboStyle = ComboStyle::DropDownCombo, .text = "20", .items = "01|05|10|20|40"}},
    // The time display: it shows the lesson's time, and nothing typed there is read.
    {"Text1",     Kind::TextBox,       "Form1",   472,  16,   89,  33,   "",                     {},                                                    regular(18),    {.tab = 13, .tabStop = false, .alignment = Alignment::Right, .text = "Text1", .locked = true}},
    // The track and the moving objects.
    {"Shape2",    Kind::Shape,         "Form1",   256,  80,  121, 297,   "",                     {.fill = 0x00E0E0E0},                                  defaultFont,    {.shape = ShapeKind::Rectangle, .fillStyle = FillStyle::Solid, .borderStyle = BorderStyle::None}},
//                                               x1    y1    x2    y2
    {"Line1",     Kind::Line,          "Form1",   376, 376,  256, 376,   "",                     {.border = 0x000000FF},                                defaultFont,    {.borderWidth = 5}},
    {"Line2(1)",  Kind::Line,          "Form1",   304,  80,  304, 368,   "",                     {},                                                    defaultFont,    {.borderStyle = BorderStyle::Dash}},
    {"Line2(0)",  Kind::Line,          "Form1",   336,  80,  336, 368,   "",                     {},                                                    defaultFont,    {.borderStyle = BorderStyle::Dash}},
    {"Line8(0)",  Kind::Line,          "Form1",   278,  80,  278, 375,   "",                     {},                                                    defaultFont,    {}},
    {"Line7(2)",  Kind::Line,          "Form1",   279,  80,  279, 375,   "",                     {},                                                    defaultFont,    {.borderStyle = BorderStyle::Dash}},
    {"Line7(0)",  Kind::Line,          "Form1",   280,  80,  280, 375,   "",                     {},                                                    defaultFont,    {.borderStyle = BorderStyle::Dash}},
    {"Line7(1)",  Kind::Line,          "Form1",   281,  80,  281, 375,   "",                     {},                                                    defaultFont,    {.borderStyle = BorderStyle::Dash}},
    {"Line8(1)",  Kind::Line,          "Form1",   282,  80,  282, 375,   "",                     {},                                                    defaultFont,    {}},
//                                               left  top  width height
    {"Shape1(0)", Kind::Shape,         "Form1",   270, 368,   20,  33,   "",                     {.fill = 0x0000FFFF, .border = olive},                 defaultFont,    {.shape = ShapeKind::Square, .fillStyle = FillStyle::Solid}},
    {"Shape1(1)", Kind::Shape,         "Form1",   312, 408,   20,  33,   "",                     {.fill = 0x00FFFF00, .border = blue},                  defaultFont,    {.shape = ShapeKind::Circle, .fillStyle = FillStyle::Solid}},
    {"Shape1(2)", Kind::Shape,         "Form1",   352, 408,   20,  33,   "",                     {.fill = 0x0000FF00, .border = green},                 defaultFont,    {.shape = ShapeKind::Circle, .fillStyle = FillStyle::Solid}},
    // The graph box. Border, font, ForeColor, FillColor and FillStyle stay the defaults.
    {"gamen",     Kind::PictureBox,    "Form1",   400,  72,  281, 353,   "",                     {.back = 0x00C0FFFF},                                  defaultFont,    {.scaleMode = ScaleMode::Pixels, .autoRedraw = true, .drawWidth = 2}},
    // Inside gamen, parked at its bottom edge or below until a run moves them.
    {"Text2",     Kind::TextBox,       "gamen",   168, 352,   41,  18,   "",                     {},                                                    regular(12),    {.tabStop = false, .alignment = Alignment::Right, .text = "0.0", .locked = true}},
//                                               x1    y1    x2    y2
    {"Line6",     Kind::Line,          "gamen",   104, 368,  128, 368,   "",                     {.border = 0x0000C000},                                defaultFont,    {.borderWidth = 3}},
    {"Line4(1)",  Kind::Line,          "gamen",    40, 368,   64, 368,   "",                     {.border = blue},                                      defaultFont,    {.borderWidth = 3}},
    {"Line3(1)",  Kind::Line,          "gamen",     8, 368,   32, 368,   "",                     {.border = olive},                                     defaultFont,    {.borderWidth = 3}},
    // The window pieces of the position lines; at rest the colour key beside Check1.
    {"Line3(0)",  Kind::Line,          "Form1",   120, 344,  144, 344,   "",                     {.border = olive},                                     defaultFont,    {.borderWidth = 3}},
    {"Line4(0)",  Kind::Line,          "Form1",   120, 360,  144, 360,   "",                     {.border = blue},                                      defaultFont,    {.borderWidth = 3}},
};
// clang-format on

// The window's labels, shapes and lines topmost first, then those inside gamen: the
// train over its rails, the grey ground under everything on the track.
// clang-format off
inline constexpr std::string_view stacking[] = {
    "Label8", "Shape1(0)", "Label11", "Shape1(2)", "Line2(1)", "Line8(1)", "Line8(0)", "Line7(2)", "Line7(1)", "Line7(0)",
    "Label10", "Label9", "Line3(0)", "Line4(0)", "Label7", "Label6", "Line2(0)", "Label5", "Label4", "Label3", "Label2",
    "Label1", "Shape1(1)", "Line1", "Shape2",
    "Line6", "Line4(1)", "Line3(1)",
};
// clang-format on

inline constexpr FormRow window{.caption = "４.関数 (by q.Zanvo)",
                                .back = green,
                                .clientWidth = 697,
                                .clientHeight = 454,
                                .scaleMode = ScaleMode::Pixels,
                                .autoRedraw = true};

} // namespace train::layout
