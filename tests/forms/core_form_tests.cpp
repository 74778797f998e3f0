// The form on the core with the headless backend: the controls its rows make, control
// arrays, stacking, the tab order, and the zoom and full screen it keeps.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/commandbutton.h"
#include "forms/error.h"
#include "forms/form.h"
#include "forms/frame.h"
#include "forms/line.h"
#include "forms/picturebox.h"
#include "forms/shape.h"
#include "forms/testing.h"
#include "forms/testing/headless/surfaces.h"
#include "forms/timer.h"

namespace {

using namespace forms;
using forms::headless::windowOf;

// Builds a form from a table of rows and checks what it derives from them: array membership, paint
// order, tab order, which rows may hold others, and how layout units become screen pixels. The
// fixture makes a fresh harness and form for each test, and results are read from the form or from
// the headless window behind it. The zoom tests rest on the 900 by 506 client size given here, set
// against a screen of 1920 by 1080.
constexpr FormRow window{.caption = "core test", .clientWidth = 900, .clientHeight = 506, .scaleMode = ScaleMode::Pixels};

// clang-format off
constexpr Row rows[] = {
//   name          kind                 in         left  top  width height caption  colours  font         further
    {"Command1",   Kind::CommandButton, "Form1",     10,  60,   85,  25,  "Go",    {},      defaultFont, {.tab = 2}},
    {"Frame1",     Kind::Frame,         "Form1",    200,  10,  110,  90,  "Group", {},      defaultFont, {.tab = 0}},
    {"Command2",   Kind::CommandButton, "Frame1",    10,  20,   80,  25,  "Stop",  {},      defaultFont, {.tab = 1}},
    {"Command3",   Kind::CommandButton, "Form1",    100,  60,   80,  25,  "End",   {},      defaultFont, {.tab = 2}},
    {"Timer1",     Kind::Timer,         "Form1",      0,   0,    0,   0,  "",      {},      defaultFont, {.interval = 100}},
    {"Shape1(0)",  Kind::Shape,         "Form1",     20, 120,   40,  40,  "",      {},      defaultFont, {}},
    {"Shape10(0)", Kind::Shape,         "Form1",     80, 120,   40,  40,  "",      {},      defaultFont, {}},
    {"Shape1(2)",  Kind::Shape,         "Form1",    140, 120,   40,  40,  "",      {},      defaultFont, {}},
    {"Shape1Big",  Kind::Shape,         "Form1",    200, 120,   40,  40,  "",      {},      defaultFont, {}},
    {"Picture1",   Kind::PictureBox,    "Form1",     10, 250,  300, 100,  "",      {},      defaultFont, {}},
//                                                   x1   y1    x2   y2
    {"Line1",      Kind::Line,          "Form1",     10, 140,  140, 140,  "",      {},      defaultFont, {}},
};
// clang-format on

// Line1 over Shape1(2); the shapes left out stack in row order below them.
constexpr std::string_view stacking[] = {"Line1", "Shape1(2)"};

class CoreForm : public ::testing::Test {
protected:
    // Before any form: it installs the scripted clock.
    forms::testing::Harness harness;
    Form form{window, rows, stacking};

    // Names of the windowless controls from the bottom of the stack to the top, so the last is
    // painted over the others.
    std::vector<std::string> paintOrder() const
    {
        std::vector<std::string> names;
        for (const Windowless* w : form.paintOrder()) names.push_back(w->name());
        return names;
    }
};

// Runs f and returns the kind of the RuntimeError it throws. With no error it records a failure
// and returns Overflow just to have a value, a kind no test here expects; an exception of another
// type passes through.
template <typename F> ErrorKind errorOf(F&& f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no error";
    return ErrorKind::Overflow;
}

TEST_F(CoreForm, AControlArrayHoldsOnlyTheRowsOfItsOwnName)
{
    auto shapes = form.array<Shape>("Shape1");
    EXPECT_EQ(shapes.count(), 2) << "Shape10(0) and Shape1Big begin with the name but are not its elements";
    EXPECT_TRUE(shapes.exists(0));
    EXPECT_TRUE(shapes.exists(2));
    EXPECT_EQ(&shapes(2), &form.control<Shape>("Shape1(2)"));
    EXPECT_EQ(form.array<Shape>("Shape10").count(), 1);
    EXPECT_EQ(errorOf([&] { form.findArray("Shape"); }), ErrorKind::NotLoaded);
    EXPECT_EQ(errorOf([&] { form.findArray("Shape1Big"); }), ErrorKind::NotLoaded) << "a plain control is no array";
    // Index 1 falls in the gap between elements 0 and 2: a count of 2 does not mean the indexes
    // are 0 and 1.
    EXPECT_EQ(errorOf([&] { shapes(1); }), ErrorKind::NotLoaded);
}

TEST_F(CoreForm, LoadingAnElementCopiesElementZeroHiddenJustBelowIt)
{
    auto shapes = form.array<Shape>("Shape1");
    // The stacking list runs from the top down and this order from the bottom up, so Shape1(2) and
    // then Line1 end it. The order after the load is judged against this one, hence the ASSERT.
    ASSERT_EQ(paintOrder(), (std::vector<std::string>{"Shape1(0)", "Shape10(0)", "Shape1Big", "Shape1(2)", "Line1"}));
    shapes.load(1);
    Shape& loaded = shapes(1);
    EXPECT_EQ(loaded.name(), "Shape1(1)");
    EXPECT_FALSE(loaded.visible());
    EXPECT_EQ(loaded.left(), shapes(0).left());
    EXPECT_EQ(loaded.container(), &form);
    EXPECT_EQ(&form.control<Shape>("Shape1(1)"), &loaded);
    EXPECT_EQ(paintOrder(), (std::vector<std::string>{"Shape1(1)", "Shape1(0)", "Shape10(0)", "Shape1Big", "Shape1(2)", "Line1"}))
        << "a trail left behind a moving object stays under it";
    // Last among the controls though first in the paint order: the two orders are separate.
    EXPECT_EQ(form.controls().back(), &loaded);
    EXPECT_EQ(shapes.count(), 3);
    EXPECT_EQ(form.array<Shape>("Shape10").count(), 1);
    EXPECT_EQ(errorOf([&] { shapes.load(1); }), ErrorKind::AlreadyLoaded);
}

TEST_F(CoreForm, TabGoesByTheLayoutsIndexesAndRowsOfOneIndexKeepTheirOrder)
{
    // The tab order below yields native parts, not controls, so each windowed control first passes
    // its own name to its part to be known by.
    for (Control* c : form.controls())
        if (auto* w = dynamic_cast<Windowed*>(c)) w->setAccessibleName(w->name());
    std::vector<std::string> order;
    for (detail::NativePart* part : windowOf(form).tabOrder) order.push_back(part->accessibleName());
    // Frame1 has index 0 and Command2 index 1; Command1 and Command3 share 2, and Command1's row
    // comes first.
    EXPECT_EQ(order, (std::vector<std::string>{"Frame1", "Command2", "Command1", "Command3"}));
}

TEST_F(CoreForm, ANameNoRowHasOrAControlOfAnotherKindIsAnError)
{
    EXPECT_EQ(errorOf([&] { form.find("Command9"); }), ErrorKind::NoSuchControl);
    EXPECT_EQ(errorOf([&] { form.control<Timer>("Command1"); }), ErrorKind::InvalidValue);
    constexpr Row inATimer[] = {
        {"Timer1", Kind::Timer, "Form1", 0, 0, 0, 0, "", {}, defaultFont, {}},
        {"Command1", Kind::CommandButton, "Timer1", 0, 0, 10, 10, "", {}, defaultFont, {}},
    };
    // Built inside the lambda so that the constructor's error reaches errorOf: a timer cannot be
    // the container of another row.
    EXPECT_EQ(errorOf([&] { Form bad(window, inATimer, {}); }), ErrorKind::InvalidValue);
}

TEST_F(CoreForm, ZoomKeysStepWithinTheScreenAndFullScreenFitsTheLayoutToIt)
{
    form.show();
    EXPECT_EQ(windowOf(form).opened, 1);
    EXPECT_TRUE(form.visible());
    struct Step {
        const char* what;
        void (Form::*act)();
        // Zoom 2 needs 1800 by 1012 pixels and fits. Full screen takes the smaller of 1920/900,
        // about 2.133, and 1080/506, about 2.134, and leaving it brings back the 2 held before.
        double zoom;
        const char* notice;
    } steps[] = {
        {"in", &Form::zoomIn, 1.25, ""},
        {"in", &Form::zoomIn, 1.5, ""},
        {"in", &Form::zoomIn, 2, ""},
        {"in past what 1920x1080 holds", &Form::zoomIn, 2, "これ以上大きくすると画面に入りきりません（全画面は F11）"},
        {"out", &Form::zoomOut, 1.5, ""},
        {"in again", &Form::zoomIn, 2, ""},
        {"into full screen", &Form::toggleFullScreen, 2.1333333333333333, ""},
        {"in, in full screen", &Form::zoomIn, 2.1333333333333333, "全画面では大きさは変わりません"},
        {"back, in full screen", &Form::resetZoom, 2.1333333333333333, "全画面では大きさは変わりません"},
        {"out of full screen", &Form::toggleFullScreen, 2, ""},
        {"back", &Form::resetZoom, 1, ""},
    };
    for (const Step& s : steps) {
        // Notices pile up over the steps, so only one added after this count belongs to the step;
        // without it an earlier message would be read again.
        const std::size_t before = windowOf(form).notices.size();
        (form.*s.act)();
        EXPECT_DOUBLE_EQ(form.zoom(), s.zoom) << s.what;
        const auto& notices = windowOf(form).notices;
        EXPECT_EQ(notices.size() > before ? notices.back() : "", s.notice) << s.what;
    }
    form.setZoom(0.5);
    EXPECT_EQ(form.zoom(), 1) << "below the first step";
    // At 3 the layout is 2700 pixels wide, more than the screen, so setZoom on the open window is
    // held to the range of steps and not to the screen, as zoomIn is.
    form.setZoom(7);
    EXPECT_EQ(form.zoom(), 3) << "above the last step";
}

TEST_F(CoreForm, InFullScreenEveryEdgeIsRoundedInItsPlaceAndTheLayoutIsCentred)
{
    form.setFullScreen(true);
    ASSERT_DOUBLE_EQ(form.zoom(), 1920.0 / 900);
    // 506 high at 1920/900 is 1079.47, which leaves less than a pixel to share out.
    EXPECT_EQ(form.originX(), 0);
    EXPECT_EQ(form.originY(), 0);
    // Command1: 10 across and 85 wide is 21.33 to 202.67, so 21 and 182 wide, where
    // rounding the width on its own would give 181.
    const detail::PixelRect r = form.control<CommandButton>("Command1").deviceRect();
    EXPECT_EQ(r.x, 21);
    EXPECT_EQ(r.w, 182);
    // The top edge, 60, becomes 128; the bottom edge, 85, becomes 181.33 and rounds to 181, which
    // leaves a height of 53.
    EXPECT_EQ(r.y, 128);
    EXPECT_EQ(r.h, 53);
    form.setFullScreen(false);
    EXPECT_EQ(form.zoom(), 1);
    EXPECT_EQ(form.control<CommandButton>("Command1").deviceRect().w, 85);
}

TEST(CoreFormOpening, AWindowTooLargeForTheScreenOpensAtTheLargestStepThatFits)
{
    forms::testing::Harness harness;
    Form form(window, rows, stacking);
    std::vector<std::pair<double, double>> limited;
    // Set before setZoom and show, so a report from either would be kept; the single pair expected
    // at the end means one report in all.
    form.onZoomLimited = [&](double wanted, double shown) { limited.emplace_back(wanted, shown); };
    form.setZoom(3);
    form.show();
    // At 3 the window would need 2700 by 1518 pixels; at 2 it needs 1800 by 1012, which fits.
    EXPECT_EQ(form.zoom(), 2);
    EXPECT_EQ(windowOf(form).openedAt, 2);
    EXPECT_EQ(limited, (std::vector<std::pair<double, double>>{{3, 2}}));
}

} // namespace
