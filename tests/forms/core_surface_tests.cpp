// A surface's drawing on the core with the headless backend: the operations each
// drawing call keeps, where it leaves the print position, and what Cls takes away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/core/drawing.h"
#include "forms/error.h"
#include "forms/picturebox.h"

namespace {

using namespace forms;
using forms::detail::DrawOp;

constexpr Color white = 0xFFFFFF, red = 0x0000FF, blue = 0xFF0000, yellow = 0x00FFFF;

// The font of 12 points is 16 pixels, whose printed line is 17 pixels high.
constexpr Row box{"Picture1",
                  Kind::PictureBox,
                  "Form1",
                  0,
                  0,
                  0,
                  0,
                  "",
                  {.back = white, .fore = red},
                  regular(12),
                  {.fillStyle = FillStyle::Transparent, .borderStyle = BorderStyle::None}};
constexpr int lineHeight = 17;

// Copies the kept operations in painting order, so that a test can reach them by index.
std::vector<DrawOp> opsOf(const Surface& surface)
{
    std::vector<DrawOp> ops;
    surface.drawOps().forEach([&](const DrawOp& op) { ops.push_back(op); });
    return ops;
}

TEST(CoreSurface, EachDrawingCallKeepsItsOperationInPixelsAndMovesThePrintPosition)
{
    // Both rounds draw the same picture, given once in twips and once in pixels. The expected
    // operations are the same pixels each time, which shows that the surface converts before it
    // keeps them.
    struct Scale {
        ScaleMode mode;
        double unitsPerPixel;
    } scales[] = {{ScaleMode::Twips, 15}, {ScaleMode::Pixels, 1}};
    for (const Scale& s : scales) {
        // Turns pixels into the surface's current unit: u(110) is 1650 in twips and 110 in pixels.
        const auto u = [&](double pixels) { return static_cast<Single>(pixels * s.unitsPerPixel); };
        const std::string where = s.mode == ScaleMode::Twips ? "twips" : "pixels";
        PictureBox picture(nullptr, box);
        picture.setScaleMode(s.mode);
        picture.setDrawWidth(3);
        picture.line(u(10), u(20), u(110), u(40), blue);
        EXPECT_EQ(picture.currentX(), u(110)) << where << ": a line leaves the position at its end";
        EXPECT_EQ(picture.currentY(), u(40)) << where;
        picture.setFillColor(yellow);
        picture.circle(u(50), u(60), u(8));
        picture.setFillStyle(FillStyle::Solid);
        picture.circle(u(70), u(60), u(8));
        EXPECT_EQ(picture.currentX(), u(70)) << where << ": a circle leaves the position at its centre";
        // The last circle left the position at (70, 60), so the print needs its own start. The x
        // of 100 also makes the return to 0 after printing visible.
        picture.setCurrentX(u(100));
        picture.setCurrentY(u(20));
        picture.print("0秒");
        EXPECT_EQ(picture.currentX(), 0) << where;
        EXPECT_EQ(picture.currentY(), u(20 + lineHeight)) << where << ": print goes to the start of the next line";
        picture.print("1秒");

        const auto ops = opsOf(picture);
        // One line, two circles and two prints, none covering another, so the indexes below follow
        // the order of the calls.
        ASSERT_EQ(ops.size(), 5u) << where;
        EXPECT_EQ(ops[0].kind, DrawOp::Kind::Line);
        EXPECT_EQ(ops[0].a, (detail::Point{10, 20})) << where;
        EXPECT_EQ(ops[0].b, (detail::Point{110, 40})) << where;
        EXPECT_EQ(ops[0].width, 3);
        EXPECT_EQ(ops[0].pen, blue) << "a line in the colour given";
        EXPECT_EQ(ops[1].radius, 8) << where;
        EXPECT_FALSE(ops[1].filled) << "a transparent fill leaves the circle open";
        EXPECT_TRUE(ops[2].filled);
        EXPECT_EQ(ops[2].fill, yellow);
        EXPECT_EQ(ops[2].pen, red) << "a circle outlined in the fore colour";
        EXPECT_EQ(ops[3].text, "0秒");
        EXPECT_EQ(ops[3].font.points, 12) << "in the surface's own font";
        // The second print sets no position of its own: it starts where the first one left it, at
        // x 0 and y 20 + 17 = 37 pixels.
        EXPECT_EQ(ops[4].a, (detail::Point{0, 20 + lineHeight})) << where;
        // printedTexts() leaves out the line and the circles, so the second print is index 1 here
        // but index 4 among the operations.
        const auto texts = picture.printedTexts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1].text, "1秒");
        EXPECT_EQ(texts[1].y, 20 + lineHeight) << where << ": printed texts stand in the surface's pixels";
    }
}

TEST(CoreSurface, ClsErasesTheDrawingAndReturnsThePrintPositionHome)
{
    PictureBox picture(nullptr, box);
    picture.line(0, 0, 300, 300, blue);
    picture.print("一");
    picture.cls();
    EXPECT_EQ(picture.drawOps().size(), 0u);
    EXPECT_TRUE(picture.printedTexts().empty());
    EXPECT_EQ(picture.currentX(), 0);
    EXPECT_EQ(picture.currentY(), 0);
    EXPECT_EQ(picture.clears(), 1);
    // The first print moves the position down a line, so the second lands below it and does not
    // replace it. Were both at the same place, the list would hold one entry.
    picture.print("一");
    picture.print("一");
    EXPECT_EQ(picture.printedTexts().size(), 2u) << "the list starts again after Cls";
}

TEST(CoreSurface, AScaleOrPenItCannotTakeIsAnErrorThatChangesNothing)
{
    PictureBox picture(nullptr, box);
    // A try block rather than EXPECT_THROW, because the kind of the error is checked as well.
    // ADD_FAILURE records the missing error and lets the test go on to the check of the state.
    try {
        picture.setScaleMode(static_cast<ScaleMode>(2));
        ADD_FAILURE() << "ScaleMode 2 was taken";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::InvalidValue);
    }
    // The mode is still the one the box started with, so the refusal comes before anything is
    // stored.
    EXPECT_EQ(picture.scaleMode(), ScaleMode::Twips);
    // Zero is refused like a negative width, which makes 1 the thinnest pen. The width read after
    // the loop is the starting one, untouched by either attempt.
    for (int width : {0, -1}) {
        try {
            picture.setDrawWidth(width);
            ADD_FAILURE() << "DrawWidth " << width << " was taken";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InvalidValue);
        }
    }
    EXPECT_EQ(picture.drawWidth(), 1);
}

} // namespace
