/*
 * Animates a ball falling past an optional ruler, with a seconds label, printed data and a trail
 * of markers. Form_Load has to run before the other handlers, because it loads the array elements
 * they index. The drop button starts the timer, and each tick works out the ball's top from the
 * tick count alone, then reads the option buttons to decide what to print and show. The loops
 * share the member i, so a handler called from inside another's loop would upset its count.
 */
#include "balldrop/form1.h"

#include "balldrop/reader.h"
#include "forms/color.h"
#include "forms/runtime.h"
#include "forms/text.h"

namespace balldrop {

using namespace forms;

// Arrays are fetched by bare name: "Line3" here stands for the layout row "Line3(0)". Option3 and
// Option6 get no handler, since Timer1_Timer reads their values on each tick.
Form1::Form1()
    : LaidOut()
    , Frame1(control<Frame>("Frame1"))
    , Option1(control<OptionButton>("Option1"))
    , Option2(control<OptionButton>("Option2"))
    , Frame2(control<Frame>("Frame2"))
    , Option3(control<OptionButton>("Option3"))
    , Option5(control<OptionButton>("Option5"))
    , Option4(control<OptionButton>("Option4"))
    , Frame3(control<Frame>("Frame3"))
    , Option6(control<OptionButton>("Option6"))
    , Option7(control<OptionButton>("Option7"))
    , Label1(control<Label>("Label1"))
    , Command2(control<CommandButton>("Command2"))
    , Command1(control<CommandButton>("Command1"))
    , Picture1(control<PictureBox>("Picture1"))
    , Picture2(control<PictureBox>("Picture2"))
    , Timer1(control<Timer>("Timer1"))
    , Shape1(array<Shape>("Shape1"))
    , Line1(control<Line>("Line1"))
    , Line2(control<Line>("Line2"))
    , Line3(array<Line>("Line3"))
{
    onLoad = [this] { Form_Load(); };
    Command2.onClick = [this] { Command2_Click(); };
    Timer1.onTimer = [this] { Timer1_Timer(); };
    Option1.onClick = [this] { Option1_Click(); };
    Option2.onClick = [this] { Option2_Click(); };
    Option4.onClick = [this] { Option4_Click(); };
    Option5.onClick = [this] { Option5_Click(); };
    Option7.onClick = [this] { Option7_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    guideReaders(*this, readerGuide());
}

// Builds the hidden ruler (a vertical line and 51 ticks) and the eight hidden trail
// markers, one for each whole second of the fall.
void Form1::Form_Load()
{
    Line2.setX1(5000);
    Line2.setY1(0);
    Line2.setX2(5000);
    Line2.setY2(7300);

    Line3(0).setX1(4500);
    Line3(0).setY1(900);
    Line3(0).setX2(5500);
    Line3(0).setY2(900);
    for (i = 1; i <= 50; i += 1) {
        Line3.load(i);
        Line3(i).setX1(4500);
        Line3(i).setY1(Integer(125) * i + 900);
        Line3(i).setX2(5500);
        Line3(i).setY2(Integer(125) * i + 900);
    }

    Line2.setVisible(false);
    Line3(0).setVisible(false);

    for (i = 1; i <= 8; i += 1) {
        Shape1.load(i);
        // Marker i stands where the ball is after i - 1 seconds: marker 4 gets 125 × 9 + 660 =
        // 1785, as tick 15 does in Timer1_Timer.
        Shape1(i).setTop(Integer(125) * (i - 1) * (i - 1) + 660);
        Shape1(i).setBackColor(QBColor(1));
    }
}

// The drop button: the fall starts again from the top on the next tick.
void Form1::Command2_Click()
{
    Timer1.setInterval(200);
    ticks = 0;
}

// One fifth of a second of fall.
void Form1::Timer1_Timer()
{
    ticks = ticks + 1;
    Label1.setCaption(Str(Int(static_cast<double>(ticks) / 5)) + "秒");
    if (Option6.value() == True) Shape1(1).setVisible(true);
    // 660 is the ball's resting top in the layout. Tick 10 gives 1160, which is 500 twips or 20 m
    // down, matching the printed 10 × 10 / 5.
    ballTop = ticks * 5 * ticks + 660;

    const bool wholeSecond = static_cast<double>(ticks) / 5 == static_cast<double>(intDiv(ticks, 5));
    // With Option5 the last whole second below 16 is tick 15, so its data ends at 3 seconds.
    if (Option3.value() == True || (Option5.value() == True && ticks < 16)) {
        setCurrentX(5500);
        setCurrentY(760);
        print(Str(0) + "秒" + Str(0) + "ｍ");
        if (wholeSecond) {
            setCurrentX(5500);
            setCurrentY(ballTop + 150);
            print(Str(Int(static_cast<double>(ticks) / 5)) + "秒" + Str(static_cast<double>(ticks * ticks) / 5) + "ｍ");
        }
    }

    // Marker 1 is the start, hence the + 1; tick 35 reaches marker 8, the last one loaded.
    if (wholeSecond && Option6.value() == True) Shape1(intDiv(ticks, 5) + 1).setVisible(true);

    // Tick 35 gives 6785 and still moves the ball; tick 36 gives 7140, so the timer stops and the
    // ball stays at 6785.
    if (ballTop <= 7000) {
        Shape1(0).setTop(ballTop);
    } else {
        Timer1.setInterval(0);
    }
}

void Form1::Option1_Click()
{
    Line2.setVisible(true);
    for (i = 0; i <= 50; i += 1) Line3(i).setVisible(true);
}

void Form1::Option2_Click()
{
    Line2.setVisible(false);
    for (i = 0; i <= 50; i += 1) Line3(i).setVisible(false);
}

// Erases the printed lines; the ruler is a control and comes back if it was on.
void Form1::Option4_Click()
{
    cls();
    if (Option1.value() == True) Option1_Click();
}

void Form1::Option5_Click()
{
    cls();
    if (Option1.value() == True) Option1_Click();
}

void Form1::Option7_Click()
{
    // Starts at 1 because element 0 is the ball itself.
    for (i = 1; i <= 8; i += 1) Shape1(i).setVisible(false);
}

void Form1::Command1_Click() { End(); }

} // namespace balldrop
