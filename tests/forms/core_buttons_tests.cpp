// Push buttons, check boxes, option buttons and their groups on the core with the
// headless backend: which clicks count, what each changes, and what its part is told
// to show, with no window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/checkbox.h"
#include "forms/commandbutton.h"
#include "forms/error.h"
#include "forms/form.h"
#include "forms/frame.h"
#include "forms/optionbutton.h"
#include "forms/testing/headless/buttons.h"

namespace {

using namespace forms;
using headless::partOf;

// Puts push buttons, check boxes and option buttons through clicks and program settings, then
// compares the control's value, what its headless part shows and the Clicks raised. The tests of a
// single control build it from a row with no container, while the group tests build a whole form
// from a table of rows. A table of steps runs over one object, so each step starts from the state
// the last one left and the order of entries matters.
constexpr Row goButton{"Command1", Kind::CommandButton, "Form1", 10, 60, 80, 25, "Go", {}, defaultFont, {}};
constexpr Row tickBox{"Check1", Kind::CheckBox, "Form1", 10, 90, 80, 20, "Tick", {}, defaultFont, {}};
constexpr Row choice{"Option1", Kind::OptionButton, "Form1", 10, 10, 80, 20, "One", {}, defaultFont, {}};

// A control a pupil clicks, made alone, with its Clicks counted.
struct Clickable {
    // Owns the control that click and shown point into, so neither may be called once this is
    // gone.
    std::unique_ptr<Windowed> control;
    int clicks = 0;
    // The pupil's click, through the part where it has one of its own.
    std::function<void()> click;
    // What the part shows: ticked or selected; false for a push button.
    std::function<bool()> shown;
};

// Builds the control for the row's kind and wires it to a Clickable on the heap. The counting
// handler keeps a reference to that object, and returning the pointer leaves the object at the
// same address, so the reference stays good.
std::unique_ptr<Clickable> make(const Row& row)
{
    auto made = std::make_unique<Clickable>();
    Clickable& c = *made;
    auto count = [&c] { ++c.clicks; };
    if (row.kind == Kind::CommandButton) {
        auto button = std::make_unique<CommandButton>(nullptr, row);
        button->onClick = count;
        // The plain pointer is taken before the unique_ptr moves into c.control below; the move
        // passes on ownership, not a new address, so b stays valid.
        c.click = [b = button.get()] { b->click(); };
        c.shown = [] { return false; };
        c.control = std::move(button);
    } else if (row.kind == Kind::CheckBox) {
        auto box = std::make_unique<CheckBox>(nullptr, row);
        box->onClick = count;
        c.click = [b = box.get()] { partOf(*b).click(); };
        c.shown = [b = box.get()] { return partOf(*b).ticked(); };
        c.control = std::move(box);
    } else {
        auto option = std::make_unique<OptionButton>(nullptr, row);
        option->onClick = count;
        c.click = [o = option.get()] { partOf(*o).click(); };
        c.shown = [o = option.get()] { return partOf(*o).selected(); };
        c.control = std::move(option);
    }
    return made;
}

TEST(CoreButtons, OnlyAnEnabledControlTakesTheClickAndChangesWithIt)
{
    for (const Row* row : {&goButton, &tickBox, &choice}) {
        for (const bool enabled : {true, false}) {
            auto c = make(*row);
            const std::string what = std::string(row->name) + (enabled ? " enabled" : " disabled");
            c->control->setEnabled(enabled);
            c->click();
            EXPECT_EQ(c->clicks, enabled ? 1 : 0) << what;
            // Both rows start unselected, so a true here comes from the click: true for an enabled
            // Check1 or Option1, false for either when disabled, and false for Command1 in both
            // cases.
            EXPECT_EQ(c->shown(), enabled && row->kind != Kind::CommandButton) << what;
        }
    }
}

enum class Act { Click, Set };

// A step of the pupil or the program, and what the box holds and shows after it.
struct CheckStep {
    const char* what;
    Act act;
    // Read for Set steps only; Click steps fill it with 0.
    Integer set;
    Integer value;
    int clicks; // counted from the start
};

TEST(CoreCheckBox, TicksByClickOrProgramAndOnlyAClickRaisesClick)
{
    const CheckStep steps[] = {
        {"the pupil ticks it", Act::Click, 0, 1, 1},
        {"the pupil unticks it", Act::Click, 0, 0, 2},
        {"the program ticks it", Act::Set, 1, 1, 2},
        {"the program ticks it again", Act::Set, 1, 1, 2},
        {"the program sets a value of neither", Act::Set, 2, 1, 2},
        {"the program unticks it", Act::Set, 0, 0, 2},
    };
    CheckBox box(nullptr, tickBox);
    int clicks = 0;
    box.onClick = [&] { ++clicks; };
    for (const CheckStep& s : steps) {
        if (s.act == Act::Click) {
            partOf(box).click();
        } else if (s.set == 0 || s.set == 1) {
            box.setValue(s.set);
        } else {
            // Setting 2 must throw and leave the box as it was: the checks below still run, and
            // expect value 1, a tick and 2 clicks.
            EXPECT_THROW(box.setValue(s.set), RuntimeError) << s.what;
        }
        EXPECT_EQ(box.value(), s.value) << s.what;
        EXPECT_EQ(partOf(box).ticked(), s.value == 1) << s.what;
        EXPECT_EQ(clicks, s.clicks) << s.what;
    }
}

// Unlike the check box, an option raises Click when the program selects it, but only if it was
// cleared before: setting True on a selected option leaves the count at 1, and setting 1 on the
// cleared one brings it to 2 and reads back as True.
TEST(CoreOptionButton, SelectedByClickOrProgramAndClearedOnlyByTheProgram)
{
    const CheckStep steps[] = {
        {"the pupil selects it", Act::Click, 0, True, 1},
        {"the pupil clicks it again", Act::Click, 0, True, 1},
        {"the program selects it again", Act::Set, True, True, 1},
        {"the program clears it", Act::Set, False, False, 1},
        {"the program selects it with a value other than True", Act::Set, 1, True, 2},
    };
    OptionButton option(nullptr, choice);
    int clicks = 0;
    option.onClick = [&] { ++clicks; };
    for (const CheckStep& s : steps) {
        if (s.act == Act::Click) partOf(option).click();
        else option.setValue(s.set);
        EXPECT_EQ(option.value(), s.value) << s.what;
        EXPECT_EQ(partOf(option).selected(), s.value == True) << s.what;
        EXPECT_EQ(clicks, s.clicks) << s.what;
    }
}

TEST(CoreCheckBox, StartsAsItsRowSaysAndItsHandlerSeesTheNewValue)
{
    constexpr Row ticked{"Check2", Kind::CheckBox, "Form1", 10, 90, 80, 20, "Tick", {}, defaultFont, {.selected = true}};
    CheckBox box(nullptr, ticked);
    EXPECT_EQ(box.value(), 1);
    EXPECT_TRUE(partOf(box).ticked());
    // Neither 0 nor 1, so a handler that never ran would leave -1 and fail the test. The 0
    // expected below also shows that the value has changed before Click is raised.
    Integer seen = -1;
    box.onClick = [&] { seen = box.value(); };
    partOf(box).click();
    EXPECT_EQ(seen, 0);
}

// Option groups ----------------------------------------------------------------

constexpr FormRow groupsWindow{.caption = "groups", .clientWidth = 320, .clientHeight = 200, .scaleMode = ScaleMode::Pixels};
// Two groups: the window's options, and the frame's. Both the window's Option1 and
// the array's element 0 are selected by their rows; the later row stands.
// clang-format off
constexpr Row groupRows[] = {
    {"Option1",   Kind::OptionButton, "Form1",  10, 10, 80, 20, "One",   {}, defaultFont, {.selected = true}},
    {"Option2",   Kind::OptionButton, "Form1",  10, 30, 80, 20, "Two",   {}, defaultFont, {}},
    {"Choice(0)", Kind::OptionButton, "Form1",  10, 50, 80, 20, "Three", {}, defaultFont, {.selected = true}},
    {"Frame1",    Kind::Frame,        "Form1", 200, 10,110, 90, "Group", {}, defaultFont, {}},
    {"Option3",   Kind::OptionButton, "Frame1", 10, 20, 80, 20, "Four",  {}, defaultFont, {.selected = true}},
    {"Option4",   Kind::OptionButton, "Frame1", 10, 45, 80, 20, "Five",  {}, defaultFont, {}},
};
// clang-format on

enum class GroupAct { Click, Select, Clear, Load, DisableFrame };

// A step, the options selected after it, and the Clicks it raised, each with the
// options its handler saw selected.
struct GroupStep {
    const char* what;
    GroupAct act;
    const char* option;
    const char* selected;
    // What the handlers wrote during this step alone, one "name saw selection; " for each Click,
    // or empty for none.
    const char* clicks;
};

class OptionGroups : public ::testing::Test {
protected:
    Form form{groupsWindow, groupRows, {}};
    std::string clicks;

    // Gathers the options afresh on each call, so one loaded since is included. They come in the
    // order of the form's controls, the frame's among them and a loaded one last, and the expected
    // strings rely on that, as in "Option3 Choice(1)".
    std::vector<OptionButton*> options() const
    {
        std::vector<OptionButton*> all;
        for (Control* c : form.controls())
            if (auto* o = dynamic_cast<OptionButton*>(c)) all.push_back(o);
        return all;
    }
    // The selected options by name, and a fault wherever a part shows otherwise.
    std::string selected(const std::string& where) const
    {
        std::string names;
        for (OptionButton* o : options()) {
            EXPECT_EQ(partOf(*o).selected(), o->value() == True) << where << ": " << o->name() << "'s part";
            if (o->value() == True) names += (names.empty() ? "" : " ") + o->name();
        }
        return names;
    }
    // Gives each option a handler that records its name and the selection at the moment of the
    // Click. Assigning replaces the earlier handler, so a second call after a load covers the new
    // option without recording the others twice.
    void countClicks()
    {
        for (OptionButton* o : options())
            o->onClick = [this, o] { clicks += o->name() + " saw " + selected("in the handler") + "; "; };
    }
};

TEST_F(OptionGroups, SelectingOneClearsOnlyTheOthersOfItsContainer)
{
    const GroupStep steps[] = {
        {"an option is loaded", GroupAct::Load, "", "Choice(0) Option3", ""},
        {"the pupil clicks the loaded one", GroupAct::Click, "Choice(1)", "Option3 Choice(1)",
         "Choice(1) saw Option3 Choice(1); "},
        {"the pupil clicks another", GroupAct::Click, "Option2", "Option2 Option3", "Option2 saw Option2 Option3; "},
        {"the pupil clicks it again", GroupAct::Click, "Option2", "Option2 Option3", ""},
        {"the program selects one in the frame", GroupAct::Select, "Option4", "Option2 Option4", "Option4 saw Option2 Option4; "},
        {"the program clears one", GroupAct::Clear, "Option2", "Option4", ""},
        {"the frame is disabled", GroupAct::DisableFrame, "", "Option4", ""},
        {"the pupil clicks in the disabled frame", GroupAct::Click, "Option3", "Option4", ""},
    };
    // Option1 and Choice(0) share the window as container, so only the later is left selected,
    // while Option3 stands in Frame1 and keeps its own selection.
    EXPECT_EQ(selected("at the start"), "Choice(0) Option3") << "the later row of a group stands";
    countClicks();
    for (const GroupStep& s : steps) {
        clicks.clear();
        switch (s.act) {
        // In the last step only the frame around Option3 has been disabled, not the option itself,
        // and the click must still change nothing.
        case GroupAct::Click: partOf(form.control<OptionButton>(s.option)).click(); break;
        case GroupAct::Select: form.control<OptionButton>(s.option).setValue(True); break;
        case GroupAct::Clear: form.control<OptionButton>(s.option).setValue(False); break;
        case GroupAct::Load:
            // Element 0 is selected when element 1 is loaded, yet the expected selection stays
            // "Choice(0) Option3": the new option comes cleared and takes nothing from its group.
            form.array<OptionButton>("Choice").load(1);
            countClicks();
            break;
        case GroupAct::DisableFrame: form.control<Frame>("Frame1").setEnabled(false); break;
        }
        EXPECT_EQ(selected(s.what), s.selected) << s.what;
        EXPECT_EQ(clicks, s.clicks) << s.what;
    }
}

} // namespace
