#pragma once
// The motion-graph window: its controls, the two form-level Integers and the handlers.
#include <string>

#include "forms/checkbox.h"
#include "forms/combobox.h"
#include "forms/commandbutton.h"
#include "forms/integer.h"
#include "forms/label.h"
#include "forms/laidout.h"
#include "forms/line.h"
#include "forms/picturebox.h"
#include "forms/shape.h"
#include "forms/textbox.h"

#include "train/layout.h"

namespace train {

using forms::Integer;
using forms::Long;

class Form1 : public forms::LaidOut<layout::window, layout::rows, layout::stacking> {
public:
    Form1();

    forms::CommandButton& Command3;
    forms::CommandButton& Command1;
    forms::CommandButton& Command4;
    forms::CommandButton& Command2;
    forms::CommandButton& Command5;
    forms::CommandButton& Command6;
    forms::CommandButton& Command7;
    forms::CommandButton& Command8;
    forms::CommandButton& end;
    forms::CheckBox& Check2;
    forms::CheckBox& Check1;
    forms::CheckBox& Check3;
    forms::CheckBox& Check4;
    forms::Label& Label6;
    forms::Label& Label1;
    forms::Label& Label2;
    forms::Label& Label4;
    forms::Label& Label5;
    forms::Label& Label11;
    forms::Label& Label8;
    forms::Label& Label7;
    forms::Label& Label9;
    forms::Label& Label10;
    forms::Label& Label3;
    forms::ComboBox& Combo1;
    forms::TextBox& Text1;
    forms::Shape& Shape2;
    forms::Line& Line1;
    forms::ControlArray<forms::Line> Line2;
    forms::ControlArray<forms::Line> Line8;
    forms::ControlArray<forms::Line> Line7;
    forms::ControlArray<forms::Shape> Shape1;
    forms::PictureBox& gamen;
    forms::TextBox& Text2;
    forms::Line& Line6;
    forms::ControlArray<forms::Line> Line4;
    forms::ControlArray<forms::Line> Line3;

    // Step counter of the runs (lesson time t/2 seconds), and the loop counter of
    // DrawGrid, which leaves it at 7. Shared by every handler with no guard, so a run
    // started or a fresh screen drawn inside a run changes where that run goes on.
    Integer t = 0;
    // Non-zero when "次" has been pressed (or the screen drawn afresh) since a manual
    // run last left a pause: the next pause passes.
    Integer proceed = 0;

    // Runs in progress, one inside another. A run button clicked while this many are
    // nested is ignored, so that clicking cannot use up the stack.
    int runsNested = 0;
    static constexpr int maxNestedRuns = 64;

    void Form_Load();
    void Command3_Click();
    void Command1_Click();
    void Command4_Click();
    void Command2_Click();
    void Command5_Click();
    void Command7_Click();
    void Command8_Click();
    void Command6_Click();
    void end_Click();

private:
    // What tells the six runs apart. second is the index in Shape1 of the object that
    // runs beside the train (0 for none, 1 the runner, 2 the car), factor its pixels
    // per step.
    struct Member {
        int firstStep;
        int second;
        int factor;
        bool manual;
    };
    // clang-format off
    static constexpr Member members[] = {
    //   first step  second  factor  manual
        {   0,        0,      0,      false},  // Command1: the train, automatic
        {   0,        0,      0,      true },  // Command4: the train, manual
        { -40,        1,      1,      false},  // Command2: the train and the runner, automatic
        { -40,        1,      1,      true },  // Command5: the train and the runner, manual
        { -20,        2,      2,      false},  // Command7: the train and the car, automatic
        { -20,        2,      2,      true },  // Command8: the train and the car, manual
    };
    // clang-format on

    void DrawGrid();
    void Delay(Long ms);
    void Play(const Member& member);
    // One step of a run at the current t; gives the step's time text.
    std::string Step(const Member& member);
    void PauseIfDue(const std::string& timeText);
};

} // namespace train
