#include "train/form1.h"

#include <cstdint>

#include "forms/color.h"
#include "forms/runtime.h"
#include "forms/text.h"
#include "train/reader.h"

namespace train {

using namespace forms;

namespace {

// The train's height above its start, for a place whose start level is `start`: in
// double precision, -1/60 first, times t twice, then the start added; rounded to a
// Single only when it is given to a position.
Single trainAt(Integer t, int start)
{
    return static_cast<Single>(((-1.0 / 60) * static_cast<double>(t)) * static_cast<double>(t) + start);
}

// Counts a run in for as long as it plays, however it ends.
class NestedRun {
public:
    explicit NestedRun(int& depth) : depth_(depth) { ++depth_; }
    ~NestedRun() { --depth_; }
    NestedRun(const NestedRun&) = delete;
    NestedRun& operator=(const NestedRun&) = delete;

private:
    int& depth_;
};

} // namespace

Form1::Form1()
    : LaidOut()
    , Command3(control<CommandButton>("Command3"))
    , Command1(control<CommandButton>("Command1"))
    , Command4(control<CommandButton>("Command4"))
    , Command2(control<CommandButton>("Command2"))
    , Command5(control<CommandButton>("Command5"))
    , Command6(control<CommandButton>("Command6"))
    , Command7(control<CommandButton>("Command7"))
    , Command8(control<CommandButton>("Command8"))
    , end(control<CommandButton>("end"))
    , Check2(control<CheckBox>("Check2"))
    , Check1(control<CheckBox>("Check1"))
    , Check3(control<CheckBox>("Check3"))
    , Check4(control<CheckBox>("Check4"))
    , Label6(control<Label>("Label6"))
    , Label1(control<Label>("Label1"))
    , Label2(control<Label>("Label2"))
    , Label4(control<Label>("Label4"))
    , Label5(control<Label>("Label5"))
    , Label11(control<Label>("Label11"))
    , Label8(control<Label>("Label8"))
    , Label7(control<Label>("Label7"))
    , Label9(control<Label>("Label9"))
    , Label10(control<Label>("Label10"))
    , Label3(control<Label>("Label3"))
    , Combo1(control<ComboBox>("Combo1"))
    , Text1(control<TextBox>("Text1"))
    , Shape2(control<Shape>("Shape2"))
    , Line1(control<Line>("Line1"))
    , Line2(array<Line>("Line2"))
    , Line8(array<Line>("Line8"))
    , Line7(array<Line>("Line7"))
    , Shape1(array<Shape>("Shape1"))
    , gamen(control<PictureBox>("gamen"))
    , Text2(control<TextBox>("Text2"))
    , Line6(control<Line>("Line6"))
    , Line4(array<Line>("Line4"))
    , Line3(array<Line>("Line3"))
{
    onLoad = [this] { Form_Load(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command4.onClick = [this] { Command4_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command5.onClick = [this] { Command5_Click(); };
    Command7.onClick = [this] { Command7_Click(); };
    Command8.onClick = [this] { Command8_Click(); };
    Command6.onClick = [this] { Command6_Click(); };
    end.onClick = [this] { end_Click(); };

    // The check boxes' own captions are too narrow to show; a screen reader names each
    // by the label beside it, as the pupil reads it. The speed list and the time
    // display take the names of their labels too; the list is also labelled, which is
    // how readers on this desktop name an editable list.
    Check2.setAccessibleName(Label8.caption());
    Check1.setAccessibleName(Label7.caption());
    Check3.setAccessibleName(Label9.caption());
    Check4.setAccessibleName(Label10.caption());
    Combo1.setAccessibleName(Label3.caption());
    Label3.names(Combo1);
    Text1.setAccessibleName(Label1.caption());
    Text2.setAccessibleName(Label10.caption());
    guideReaders(*this, readerGuide());
}

// Pixels for the window and the graph box, then the resting screen, all before the
// window first shows; gamen keeps its drawing, so the paper is there when it does.
void Form1::Form_Load()
{
    setScaleMode(ScaleMode::Pixels);
    gamen.setScaleMode(ScaleMode::Pixels);
    Text1.setText("0.0");
    Command3_Click();
}

// Graph paper for 0 to 100 seconds at 2 pixels a second and 0 to 600 metres at 40
// pixels a hundred metres, origin at (50, 300). t is the loop counter, so the paper
// leaves it at 7.
void Form1::DrawGrid()
{
    gamen.cls();
    // The time axis from x = 30, and the labelled distance lines clear of their labels.
    for (t = 0; t <= 12; t += 2) {
        const Single x0 = t == 0 ? 30 : 45;
        gamen.line(x0, 300 - Integer(20) * t, 250, 300 - Integer(20) * t, QBColor(2));
    }
    // The unlabelled distance lines, reaching left of the axis as ticks.
    for (t = 1; t <= 11; t += 2) gamen.line(30, 300 - Integer(20) * t, 250, 300 - Integer(20) * t, QBColor(2));
    // The distance axis from y = 320, and the labelled time lines clear of their labels.
    for (t = 0; t <= 8; t += 2) {
        const Single y0 = t == 0 ? 320 : 305;
        gamen.line(50 + Integer(20) * t, y0, 50 + Integer(20) * t, 40, QBColor(2));
    }
    // The unlabelled time lines, reaching below the axis as ticks.
    for (t = 1; t <= 9; t += 2) gamen.line(50 + Integer(20) * t, 320, 50 + Integer(20) * t, 40, QBColor(2));
    // Both axes once more, a pixel off, so that they stand out.
    gamen.line(30, 301, 250, 301, QBColor(2));
    gamen.line(49, 320, 49, 40, QBColor(2));

    // The time labels are one text; its blanks move 40, 60 and 80 along under their lines.
    gamen.setCurrentX(85);
    gamen.setCurrentY(310);
    gamen.print("20\u3000\u3000\u3000 40\u3000\u3000\u3000 60\u3000 \u3000\u300080 \u3000 (秒)");
    gamen.setCurrentX(35);
    gamen.setCurrentY(305);
    gamen.print("\uFF10");
    for (t = 1; t <= 6; t += 1) {
        gamen.setCurrentX(10);
        gamen.setCurrentY(295 - Integer(40) * t);
        gamen.print(StrConv(Str(t * 100), Wide));
    }
    gamen.setCurrentX(20);
    gamen.setCurrentY(35);
    gamen.print("(\uFF4D)");
}

// The initial screen: fresh paper, every moving thing back at its resting place, and
// "次" off until a manual run reaches a pause. proceed is left set so that a manual
// run's first step, itself a pause point, passes at once.
void Form1::Command3_Click()
{
    DrawGrid();
    Text1.setText("0.0");
    proceed = 1;
    Command6.setEnabled(false);
    Shape1(0).setTop(368);
    Shape1(1).setTop(408);
    Shape1(2).setTop(408);
    Text2.setTop(352);
    Text2.setLeft(168);
    Line3(0).setX1(120);
    Line3(0).setX2(144);
    Line3(0).setY1(344);
    Line3(0).setY2(344);
    Line4(0).setX1(120);
    Line4(0).setX2(144);
    Line4(0).setY1(360);
    Line4(0).setY2(360);
    Line3(1).setX1(8);
    Line3(1).setX2(32);
    Line3(1).setY1(368);
    Line3(1).setY2(368);
    Line4(1).setX1(40);
    Line4(1).setX2(64);
    Line4(1).setY1(368);
    Line4(1).setY2(368);
    Line6.setX1(104);
    Line6.setX2(128);
    Line6.setY1(368);
    Line6.setY2(368);
}

void Form1::Command1_Click() { Play(members[0]); }
void Form1::Command4_Click() { Play(members[1]); }
void Form1::Command2_Click() { Play(members[2]); }
void Form1::Command5_Click() { Play(members[3]); }
void Form1::Command7_Click() { Play(members[4]); }
void Form1::Command8_Click() { Play(members[5]); }

// A whole run, up to step 120. t is read afresh after every wait: a handler run during
// the wait may have moved it, and the run goes on from there.
void Form1::Play(const Member& member)
{
    if (runsNested >= maxNestedRuns) return;
    const NestedRun counted(runsNested);

    Command3_Click();
    t = member.firstStep;
    while (!(t > 120)) {
        const std::string timeText = Step(member);
        // The speed list is read at every step, so a new choice acts from the next one.
        // A speed beyond a Long's range waits as long, or as little, as one can.
        Delay(ValClampedToLong(Combo1.text()));
        if (member.manual) PauseIfDue(timeText);
        t = t + 1;
    }
}

std::string Form1::Step(const Member& member)
{
    const bool withSecond = member.second != 0;
    // Before the train starts (t < 0) it rests at the start line and is not plotted.
    // The train-only runs make no test of the sign.
    const bool trainMoves = !withSecond || t >= 0;

    std::string timeText = Str(static_cast<double>(t) / 2);
    if (InStr(timeText, ".") == 0) timeText += ".0";
    Text1.setText(timeText);
    gamen.setFillStyle(FillStyle::Solid);

    if (trainMoves) {
        Shape1(0).setTop(trainAt(t, 368));
        if (Check2.value() == 1) gamen.circle(t + 50, trainAt(t, 300), 1);
    }
    if (withSecond) {
        const Integer k = member.second, factor = member.factor;
        Shape1(k).setTop(368 - factor * t);
        if (Check2.value() == 1) gamen.circle(t + 50, 300 - factor * t, 1);
    }

    // Position lines: a piece on the window from beside the object to gamen's left edge,
    // and a piece in gamen from the graph's left edge to the object's point, level.
    if (Check1.value() == 1) {
        Line3(0).setX1(Shape1(0).left() - 10);
        Line3(0).setX2(400);
        Line3(0).setY1(Shape1(0).top() + 5);
        Line3(0).setY2(Line3(0).y1());
        Line3(1).setX1(0);
        if (trainMoves) {
            Line3(1).setX2(t + 50);
            Line3(1).setY1(trainAt(t, 300));
        } else {
            Line3(1).setX2(50);
            Line3(1).setY1(300);
        }
        Line3(1).setY2(Line3(1).y1());
        if (withSecond) {
            const Integer k = member.second, factor = member.factor;
            Line4(0).setX1(Shape1(k).left() - 10);
            Line4(0).setX2(400);
            Line4(0).setY1(Shape1(k).top() + 5);
            Line4(0).setY2(Line4(0).y1());
            Line4(1).setX1(0);
            Line4(1).setX2(t + 50);
            Line4(1).setY1(300 - factor * t);
            Line4(1).setY2(Line4(1).y1());
        }
    }

    // The time cursor, from above the paper down to the time axis.
    if (Check3.value() == 1) {
        Line6.setX1(t + 50);
        Line6.setX2(Line6.x1());
        Line6.setY1(10);
        Line6.setY2(300);
    }
    // The value label under the time axis, centred on the current time.
    if (Check4.value() == 1) {
        Text2.setText(timeText);
        Text2.setTop(325);
        Text2.setLeft(t + 30);
    }
    return timeText;
}

// Waits until the tick count has moved on by ms, pumping events after every reading so
// that the window stays live. The difference is taken modulo 2^32, so the counter
// wrapping round does not disturb it; a delay of 0 or less returns without pumping.
// Each pump is told the count the wait ends at, so that it sleeps until then, or
// until an event comes, rather than waking at every tick.
void Form1::Delay(Long ms)
{
    const std::uint32_t start = GetTickCount();
    const std::uint32_t end = start + static_cast<std::uint32_t>(ms.value());
    std::uint32_t now = start;
    while (static_cast<std::int64_t>(static_cast<std::uint32_t>(now - start)) < static_cast<std::int64_t>(ms.value())) {
        now = GetTickCount();
        DoEventsUntil(end);
    }
}

// Manual runs stop at every whole ten seconds of the time shown at the start of the
// step, zero and negative included. Events are pumped before proceed is looked at, so
// even a pause that passes at once lets pending clicks in first.
void Form1::PauseIfDue(const std::string& timeText)
{
    const double x = Val(timeText);
    if (x / 10 != Int(x / 10)) return;
    Command6.setEnabled(true);
    do {
        DoEvents();
    } while (proceed == 0);
    proceed = 0;
}

void Form1::Command6_Click() { proceed = 1; }

void Form1::end_Click() { End(); }

} // namespace train
