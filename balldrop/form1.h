#pragma once
// The free-fall window: its controls, the three form-level Integers and the handlers.
#include "forms/commandbutton.h"
#include "forms/frame.h"
#include "forms/integer.h"
#include "forms/label.h"
#include "forms/laidout.h"
#include "forms/line.h"
#include "forms/optionbutton.h"
#include "forms/picturebox.h"
#include "forms/shape.h"
#include "forms/timer.h"

#include "balldrop/layout.h"

namespace balldrop {

using forms::Integer;

class Form1 : public forms::LaidOut<layout::window, layout::rows, layout::stacking> {
public:
    Form1();

    forms::Frame& Frame1;
    forms::OptionButton& Option1;
    forms::OptionButton& Option2;
    forms::Frame& Frame2;
    forms::OptionButton& Option3;
    forms::OptionButton& Option5;
    forms::OptionButton& Option4;
    forms::Frame& Frame3;
    forms::OptionButton& Option6;
    forms::OptionButton& Option7;
    forms::Label& Label1;
    forms::CommandButton& Command2;
    forms::CommandButton& Command1;
    forms::PictureBox& Picture1;
    forms::PictureBox& Picture2;
    forms::Timer& Timer1;
    forms::ControlArray<forms::Shape> Shape1;
    forms::Line& Line1;
    forms::Line& Line2;
    forms::ControlArray<forms::Line> Line3;

    // Ticks since the drop button was last pressed (5 ticks = 1 s).
    Integer ticks = 0;
    // The ball's top edge computed on the latest tick, in twips.
    Integer ballTop = 0;
    // Loop counter shared by Load and the ruler and trail handlers.
    Integer i = 0;

    void Form_Load();
    void Command2_Click();
    void Timer1_Timer();
    void Option1_Click();
    void Option2_Click();
    void Option4_Click();
    void Option5_Click();
    void Option7_Click();
    void Command1_Click();
};

} // namespace balldrop
