// Controls as a pupil and a lesson use them: control arrays, option groups, buttons,
// places in the container's scale, and the timer.
#include <string>
#include <vector>

#include "forms/label.h"
#include "small_form.h"

namespace {

using namespace formstest;

// Drives single controls through a test harness and checks the values, clicks and errors that come
// back. Most tests use the shared layout of SmallForm, while three build a form from rows of their
// own. The harness supplies both clicks and time, so handlers run inside the harness call and
// their counters can be read right after it. Refused operations go through raisedBy, which runs a
// callable and hands back the kind of the RuntimeError it throws.
template <typename F> ErrorKind raisedBy(F&& f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.kind();
    }
    // This is what fails the test when nothing is thrown. The value returned below only satisfies
    // the signature, and it would match a caller that expects InvalidValue.
    ADD_FAILURE() << "nothing was raised";
    return ErrorKind::InvalidValue;
}

// Control arrays --------------------------------------------------------------

using ControlArrays = SmallForm;

TEST_F(ControlArrays, LoadMakesAHiddenCopyOfElementZero)
{
    auto shapes = form->array<Shape>("Shape1");
    shapes.load(3);
    const Shape& original = shapes(0);
    const Shape& copy = shapes(3);
    // The count is of elements that exist, not the highest index plus one: 0 and 3 are loaded, 1
    // and 2 are not, so it is 2.
    EXPECT_EQ(shapes.count(), 2);
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.name(), "Shape1(3)");
    EXPECT_EQ(copy.kind(), Kind::Shape);
    EXPECT_EQ(copy.container(), original.container());
    // Visibility is the one property here that the copy does not take over; a lesson has to show
    // each loaded element itself.
    EXPECT_FALSE(copy.visible());
    EXPECT_TRUE(original.visible());
    EXPECT_EQ(copy.left(), 20);
    EXPECT_EQ(copy.top(), 120);
    EXPECT_EQ(copy.width(), 40);
    EXPECT_EQ(copy.height(), 40);
    EXPECT_EQ(copy.shape(), original.shape());
    EXPECT_EQ(copy.backStyle(), BackStyle::Opaque);
    EXPECT_EQ(copy.backColor(), red);
    EXPECT_EQ(copy.borderColor(), original.borderColor());
    EXPECT_EQ(&form->find("Shape1(3)"), &copy);
}

TEST_F(ControlArrays, LoadingAnExistingIndexOrReadingAMissingOneRaises)
{
    auto shapes = form->array<Shape>("Shape1");
    shapes.load(1);
    EXPECT_EQ(raisedBy([&] { shapes.load(1); }), ErrorKind::AlreadyLoaded);
    // Element 0 comes with the layout, so loading it is as much a duplicate as loading 1 twice.
    EXPECT_EQ(raisedBy([&] { shapes.load(0); }), ErrorKind::AlreadyLoaded);
    EXPECT_EQ(raisedBy([&] { shapes(2); }), ErrorKind::NotLoaded);
    EXPECT_EQ(raisedBy([&] { shapes(-1); }), ErrorKind::NotLoaded);
    // The refused loads and the failed reads left nothing behind: still only elements 0 and 1.
    EXPECT_EQ(shapes.count(), 2);
    // An unknown array name is refused by array() itself, before any element is asked for, and
    // with NotLoaded rather than the NoSuchControl that control() raises.
    EXPECT_EQ(raisedBy([&] { form->array<Shape>("Shape9"); }), ErrorKind::NotLoaded);
}

TEST_F(ControlArrays, ANameTheLayoutLacksIsSaidSo)
{
    // Only whole names match: Shape1 exists only with an index, as in Shape1(3), and Command is
    // just the beginning of Command1.
    for (const char* name : {"Shape9", "Shape1", "Command"}) {
        try {
            form->control<Shape>(name);
            ADD_FAILURE() << name << " was found";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::NoSuchControl);
            EXPECT_EQ(std::string(e.what()), "no control '" + std::string(name) + "' in the layout");
        }
    }
}

TEST_F(ControlArrays, ALoadedTimerKeepsTheIntervalAndRuns)
{
    auto ticks = form->array<Timer>("Tick");
    ticks.load(1);
    int fired = 0;
    ticks(1).onTimer = [&] { ++fired; };
    EXPECT_EQ(ticks(1).interval().value(), 50);
    // Firing reaches the handler only while the timer is enabled with an interval above 0, so the
    // count of 1 shows that the copy is running and not merely holding the number 50.
    harness.fire(ticks(1));
    EXPECT_EQ(fired, 1);
}

// Option buttons and command buttons ------------------------------------------

using Buttons = SmallForm;

TEST_F(Buttons, SelectingAnOptionClearsOnlyItsOwnGroup)
{
    auto& one = get<OptionButton>("Option1");
    auto& two = get<OptionButton>("Option2");
    auto& three = get<OptionButton>("Option3");
    auto& four = get<OptionButton>("Option4");
    std::vector<std::string> clicks;
    two.onClick = [&] { clicks.push_back("Option2"); };
    four.onClick = [&] { clicks.push_back("Option4"); };

    harness.click(two);
    EXPECT_EQ(one.value(), False);
    EXPECT_EQ(two.value(), True);
    EXPECT_EQ(three.value(), True) << "the frame's group is another group";
    EXPECT_EQ(four.value(), False);

    harness.click(four);
    EXPECT_EQ(two.value(), True);
    EXPECT_EQ(three.value(), False);
    EXPECT_EQ(four.value(), True);

    harness.click(one);
    EXPECT_EQ(one.value(), True);
    EXPECT_EQ(two.value(), False);
    EXPECT_EQ(four.value(), True);
    // Option1 has no handler, so its click leaves no entry. The list also shows that Option2
    // raised no Click when choosing Option1 cleared it.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Option2", "Option4"}));

    // A click on the choice that is selected already changes nothing and raises nothing.
    harness.click(four);
    harness.click(four);
    EXPECT_EQ(four.value(), True);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Option2", "Option4"}));
}

TEST_F(Buttons, OptionValueSetByTheProgram)
{
    auto& one = get<OptionButton>("Option1");
    auto& two = get<OptionButton>("Option2");
    int clicks = 0;
    two.onClick = [&] { ++clicks; };

    two.setValue(true);
    EXPECT_EQ(two.value(), True);
    EXPECT_EQ(one.value(), False);
    EXPECT_EQ(clicks, 1) << "selecting from the program raises Click";

    // Clearing is not a choice: it raises no Click and does not hand the selection back to
    // Option1.
    two.setValue(false);
    EXPECT_EQ(two.value(), False) << "the selected option can be cleared, leaving none selected";
    EXPECT_EQ(one.value(), False);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ALoadedOptionStartsClearedAndLeavesItsGroupAlone)
{
    // Element 0 is selected by its row; the copy is made from the same row.
    constexpr Row optionRows[] = {
        {"Choice(0)", Kind::OptionButton, "Form1", 10, 10, 80, 20, "A", {}, defaultFont, {.selected = true}},
    };
    auto own = std::make_unique<Form>(window, optionRows, std::span<const std::string_view>{});
    harness.start(*own);
    auto choices = own->array<OptionButton>("Choice");
    choices.load(1);
    // The copy is loaded hidden, and clicks on hidden controls are ignored, so without this the
    // click below would do nothing.
    choices(1).setVisible(true);
    EXPECT_EQ(choices(0).value(), True);
    // Had the copy taken over the row's selected flag, the group would have two choices selected
    // or element 0 would have lost its own.
    EXPECT_EQ(choices(1).value(), False);
    harness.click(choices(1));
    EXPECT_EQ(choices(0).value(), False);
    EXPECT_EQ(choices(1).value(), True);
}

TEST_F(Buttons, DisabledOrHiddenButtonsIgnoreClicks)
{
    auto& go = get<CommandButton>("Command1");
    auto& two = get<OptionButton>("Option2");
    int clicks = 0;
    go.onClick = [&] { ++clicks; };
    two.onClick = [&] { ++clicks; };

    harness.click(go);
    EXPECT_EQ(clicks, 1);

    go.setEnabled(false);
    harness.click(go);
    EXPECT_EQ(clicks, 1) << "disabled";
    go.setEnabled(true);
    go.setVisible(false);
    harness.click(go);
    EXPECT_EQ(clicks, 1) << "hidden";
    go.setVisible(true);
    harness.click(go);
    EXPECT_EQ(clicks, 2) << "shown and enabled again";

    two.setEnabled(false);
    harness.click(two);
    EXPECT_EQ(two.value(), False);
    // Inside a hidden frame nothing is on the screen either.
    get<Frame>("Frame1").setVisible(false);
    // Option4 was never hidden itself; the frame around it is enough to block the click. It has no
    // handler, so its value is what shows that.
    harness.click(get<OptionButton>("Option4"));
    EXPECT_EQ(get<OptionButton>("Option4").value(), False);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, CheckBoxClickTicksAndUnticks)
{
    constexpr Row boxRows[] = {
        {"Check1", Kind::CheckBox, "Form1", 10, 10, 80, 20, "Tick", {}, defaultFont, {}},
    };
    auto own = std::make_unique<Form>(window, boxRows, std::span<const std::string_view>{});
    harness.start(*own);
    auto& box = own->control<CheckBox>("Check1");
    EXPECT_EQ(box.value(), 0);
    harness.click(box);
    EXPECT_EQ(box.value(), 1);
    harness.click(box);
    EXPECT_EQ(box.value(), 0);
    // A value other than 0 and 1 is refused instead of being taken as ticked.
    EXPECT_EQ(raisedBy([&] { box.setValue(2); }), ErrorKind::InvalidValue);
}

// Places in the container's scale ---------------------------------------------

// A line stands only at its ends and a timer nowhere: neither can be asked for a box,
// which for a line would go stale the moment an end moves.
template <typename T> constexpr bool hasBox = requires(T& c)
{
    // These calls are only checked for compiling, never run; the constraint holds for a type that
    // accepts all three.
    c.left();
    c.setTop(Single{});
    c.move(Single{}, Single{}, Single{}, Single{});
};
static_assert(!hasBox<Line> && !hasBox<Timer>);
static_assert(hasBox<Shape> && hasBox<Label> && hasBox<CommandButton> && hasBox<PictureBox>);

TEST(Geometry, PixelScaleKeepsFractionalPositions)
{
    forms::testing::Harness harness;
    constexpr Row pixelRows[] = {
        {"Shape1", Kind::Shape, "Form1", 10, 10, 30, 30, "", {}, defaultFont, {}},
        {"Line1", Kind::Line, "Form1", 0, 0, 50, 50, "", {}, defaultFont, {}},
    };
    Form form(window, pixelRows, {});
    auto& shape = form.control<Shape>("Shape1");
    auto& line = form.control<Line>("Line1");
    constexpr Single fraction = 367.98334f;
    shape.setLeft(fraction);
    shape.setTop(fraction / 3);
    line.setY2(fraction);
    // Exact comparison is right here: the float has to come back unchanged, not rounded to a pixel
    // on the way in.
    EXPECT_EQ(shape.left(), fraction);
    EXPECT_EQ(shape.top(), fraction / 3);
    EXPECT_EQ(line.y2(), fraction);
    EXPECT_EQ(shape.width(), 30) << "the other sides stay";
    // Only the pixel rectangle is rounded, and to the nearest pixel: 367.98 gives 368, where
    // cutting off the fraction would give 367.
    EXPECT_EQ(shape.pixelRect().x, 368);
}

// Timer -----------------------------------------------------------------------

using Timers = SmallForm;

TEST_F(Timers, FiresOnlyWhileItsIntervalIsSet)
{
    auto& timer = get<Timer>("Timer1");
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    EXPECT_EQ(timer.interval().value(), 100);
    harness.fire(timer);
    EXPECT_EQ(ticks, 1);

    timer.setInterval(0);
    harness.fire(timer);
    EXPECT_EQ(ticks, 1) << "Interval 0 stops it";

    timer.setInterval(200);
    timer.setInterval(200);
    EXPECT_EQ(timer.interval().value(), 200) << "the same interval again is accepted";
    harness.fire(timer);
    EXPECT_EQ(ticks, 2);

    timer.setEnabled(false);
    harness.fire(timer);
    EXPECT_EQ(ticks, 2) << "a disabled timer is stopped too";

    EXPECT_EQ(raisedBy([&] { timer.setInterval(-1); }), ErrorKind::InvalidValue);
    // The refused -1 leaves the earlier interval in place.
    EXPECT_EQ(timer.interval().value(), 200);
}

TEST_F(Timers, TheDrivenClockFiresEachIntervalAsItPasses)
{
    auto& timer = get<Timer>("Timer1");
    std::vector<std::uint32_t> firedAt;
    // The clock is read inside the handler, so it must stand at each due time while the handler
    // runs, not already at the end of the advance.
    timer.onTimer = [&] { firedAt.push_back(harness.clock()); };
    const std::uint32_t start = harness.clock();
    auto since = [&] {
        std::vector<std::uint32_t> out;
        for (std::uint32_t at : firedAt) out.push_back(at - start);
        return out;
    };

    harness.advance(99);
    EXPECT_TRUE(firedAt.empty()) << "not before its interval of 100";
    harness.advance(1);
    harness.advance(250);
    // 99 + 1 reaches 100, and the next 250 end at 350, passing 200 and 300 on the way.
    EXPECT_EQ(since(), (std::vector<std::uint32_t>{100, 200, 300}));
    EXPECT_EQ(harness.clock() - start, 350u);

    // A new interval starts a new period from the moment it is set.
    timer.setInterval(30);
    harness.advance(100);
    // Set at 350, the interval of 30 falls due at 380, 410 and 440; the next, 470, lies beyond the
    // 450 where this advance ends.
    EXPECT_EQ(since(), (std::vector<std::uint32_t>{100, 200, 300, 380, 410, 440}));

    timer.setEnabled(false);
    harness.advance(1000);
    timer.setEnabled(true);
    // No time passes between enabling and this line, so the interval of 30 that is still set gets
    // no chance to fire.
    timer.setInterval(0);
    harness.advance(1000);
    EXPECT_EQ(firedAt.size(), 6u) << "neither a disabled timer nor Interval 0 fires";
}

TEST_F(Timers, AHandlerThatStopsItsTimerIsNotCalledAgain)
{
    auto& timer = get<Timer>("Timer1");
    int ticks = 0;
    timer.onTimer = [&] {
        if (++ticks == 3) timer.setInterval(0);
    };
    // At an interval of 100 this span has room for 100 firings. The handler stops the timer at the
    // third, so the advance must heed the changed interval after each call instead of working
    // through firings planned beforehand.
    harness.advance(10'000);
    EXPECT_EQ(ticks, 3);
}

} // namespace
