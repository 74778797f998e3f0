// Drawing on a surface and the windowless controls over it, checked pixel by pixel in
// the rendered window. The form is in pixels; Picture1 keeps twips.
#include "small_form.h"

#include <cmath>
#include <vector>

#include <QFontMetricsF>

#include "forms/qt/fonts.h"

namespace {

using namespace formstest;
using forms::testing::Image;

using Drawing = SmallForm;

TEST_F(Drawing, LineCoversItsPixelsInItsWidthAndColour)
{
    form->setDrawWidth(2);
    form->line(160, 150, 300, 150, magenta);
    form->line(250, 170, 250, 230, blue);
    const Image image = render();
    for (int x : {162, 230, 298}) {
        EXPECT_EQ(image.at(x, 150), magenta) << x;
        EXPECT_EQ(image.at(x, 149), magenta) << x << ": two pixels wide";
        EXPECT_EQ(image.at(x, 147), white) << x;
        EXPECT_EQ(image.at(x, 153), white) << x;
    }
    EXPECT_EQ(image.at(157, 150), white) << "before its start";
    EXPECT_EQ(image.at(303, 150), white) << "past its end";
    EXPECT_EQ(image.at(250, 200), blue);
    EXPECT_EQ(image.at(247, 200), white);
    EXPECT_EQ(image.at(253, 200), white);
    EXPECT_EQ(form->currentX(), 250);
    EXPECT_EQ(form->currentY(), 230);
}

TEST_F(Drawing, PictureBoxDrawsInItsOwnTwips)
{
    auto& picture = get<PictureBox>("Picture1");
    // 1500 to 3000 twips across, 750 down: pixels 100 to 200 on row 50 of the box.
    picture.line(1500, 750, 3000, 750, blue);
    const Image image = harness.render(picture);
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.at(150, 50), blue);
    EXPECT_EQ(image.at(102, 50), blue);
    EXPECT_EQ(image.at(97, 50), white);
    EXPECT_EQ(image.at(203, 50), white);
    EXPECT_EQ(image.at(150, 53), white);
    EXPECT_EQ(render().at(10 + 150, 250 + 50), blue) << "and the window shows it in place";
}

TEST_F(Drawing, CircleIsFilledOnlyWhenFillStyleIsSolid)
{
    form->setForeColor(black);
    form->setFillColor(yellow);
    form->setFillStyle(FillStyle::Solid);
    form->circle(200, 180, 20);
    form->setFillStyle(FillStyle::Transparent);
    form->circle(270, 180, 20);
    const Image image = render();
    EXPECT_EQ(image.at(200, 180), yellow);
    EXPECT_EQ(image.at(210, 185), yellow);
    EXPECT_TRUE(inked(image, 217, 178, 222, 182)) << "outline of the filled one";
    EXPECT_EQ(image.at(270, 180), white) << "an open circle shows what is under it";
    EXPECT_TRUE(inked(image, 287, 178, 292, 182)) << "outline of the open one";
    EXPECT_FALSE(inked(image, 193, 173, 207, 187));
    EXPECT_EQ(form->currentX(), 270);
}

TEST_F(Drawing, PrintedTextStaysInsideItsLineAndMovesToTheNext)
{
    form->setCurrentX(150);
    form->setCurrentY(130);
    form->print("Hello");
    const Single next = form->currentY();
    EXPECT_EQ(form->currentX(), 0);
    EXPECT_GT(next, 140);
    EXPECT_LT(next, 150);
    const Image image = render();
    EXPECT_TRUE(inked(image, 150, 130, 200, static_cast<int>(next)));
    EXPECT_FALSE(inked(image, 140, 118, 315, 128)) << "above";
    EXPECT_FALSE(inked(image, 140, static_cast<int>(next) + 2, 315, 235)) << "below";
    EXPECT_FALSE(inked(image, 140, 118, 148, 235)) << "left";
    EXPECT_FALSE(inked(image, 205, 118, 315, 235)) << "right";

    form->setCurrentX(150);
    form->print("World");
    EXPECT_TRUE(inked(render(), 150, static_cast<int>(next) + 1, 200, static_cast<int>(form->currentY())));
}

TEST_F(Drawing, PrintMovesDownOneLineInTheSurfacesOwnScale)
{
    // The window works in pixels and the picture box in twips; the same font gives the
    // same line in both, 15 twips to the pixel.
    auto& picture = get<PictureBox>("Picture1");
    form->setCurrentY(100);
    form->print("0秒 0ｍ");
    const Single pixels = form->currentY() - 100;
    picture.setCurrentY(300);
    picture.print("0秒 0ｍ");
    const Single twips = picture.currentY() - 300;
    EXPECT_GT(pixels, 10);
    EXPECT_EQ(twips, 15 * pixels);
}

TEST_F(Drawing, PrintingAgainOverItselfLeavesTheSamePixels)
{
    auto printAt = [&] {
        form->setForeColor(black);
        form->setCurrentX(160);
        form->setCurrentY(140);
        form->print("0秒 0ｍ");
    };
    printAt();
    const Image once = render();
    for (int k = 0; k < 5; ++k) printAt();
    const Image again = render();
    ASSERT_TRUE(inked(once, 155, 135, 260, 165));
    int differing = 0;
    for (int y = 120; y < 240; ++y)
        for (int x = 140; x < 316; ++x) differing += once.at(x, y) != again.at(x, y);
    EXPECT_EQ(differing, 0);
}

// Larger than the layout the text and the dots are smoothed, and their edges painted
// again on top of themselves would darken on the screen; the drawing keeps them once,
// so the screen must show them once too, however often a lesson draws them.
TEST_F(Drawing, DrawnAgainOverItselfTheScreenShowsItOnceAtAnyZoom)
{
    for (double zoom : {1.0, 2.0, 2.37885}) {
        form->setZoom(zoom);
        form->cls();
        for (int k = 0; k < 4; ++k) {
            form->setCurrentX(160);
            form->setCurrentY(140);
            form->print("0秒 0ｍ");
            form->circle(200, 200, 3);
            form->line(150, 180, 230, 215, red);
            EXPECT_EQ(harness.screen(*form).differenceFrom(render()), "") << "drawn " << k + 1 << " times at zoom " << zoom;
        }
    }
}

// Texts are measured once for each font and kept: a text keeps the width of the font
// it is measured in, however many other texts and fonts were measured before.
TEST_F(Drawing, TextWidthsStayThoseOfTheirOwnFontWhateverWasMeasuredBefore)
{
    using forms::detail::textWidth;
    const QFont large = forms::detail::fontFor(regular(12));
    const std::vector<QFont> fonts{forms::detail::fontFor(regular(9)), large, forms::detail::withLayoutDigits(large),
                                   forms::detail::fontFor(FontSpec{12, true})};
    // Text with none of the characters the layout sets its own widths for is as wide
    // as its font makes it.
    const QString word = QStringLiteral("Wab秒");
    auto own = [&](const QFont& f) { return static_cast<int>(std::ceil(QFontMetricsF(f).horizontalAdvance(word))); };
    const QString text = QStringLiteral("12 秒\u3000ab");
    std::vector<int> first;
    for (const QFont& f : fonts) {
        EXPECT_EQ(textWidth(f, word), own(f)) << f.toString().toStdString();
        first.push_back(textWidth(f, text));
    }
    EXPECT_LT(first[0], first[1]);
    // More new texts than a font keeps.
    for (int i = 0; i < 5000; ++i) textWidth(fonts[0], QString::number(i) + QStringLiteral(" 秒"));
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        EXPECT_EQ(textWidth(fonts[i], word), own(fonts[i])) << i;
        EXPECT_EQ(textWidth(fonts[i], text), first[i]) << i;
    }
}

TEST_F(Drawing, ClsErasesTheDrawingButKeepsTheControls)
{
    form->setDrawWidth(3);
    form->line(0, 130, 300, 130, magenta);
    form->setCurrentX(160);
    form->setCurrentY(180);
    form->print("gone");
    form->cls();
    EXPECT_EQ(form->currentX(), 0);
    EXPECT_EQ(form->currentY(), 0);
    const Image image = render();
    EXPECT_EQ(image.at(70, 130), white);
    EXPECT_EQ(image.at(250, 130), white);
    EXPECT_FALSE(inked(image, 150, 170, 315, 235));
    EXPECT_EQ(image.at(40, 130), red) << "a shape is a control, not drawing";
    EXPECT_EQ(image.at(100, 130), blue);
    EXPECT_EQ(image.at(70, 140), green);
}

TEST_F(Drawing, WindowlessControlsStackAsListedAndAboveTheDrawing)
{
    form->line(0, 130, 150, 130, magenta);
    Image image = render();
    EXPECT_EQ(image.at(40, 140), green) << "Line1 above Shape1(0), which the list leaves out";
    EXPECT_EQ(image.at(100, 140), blue) << "Shape2 above Line1";
    EXPECT_EQ(image.at(70, 140), green);
    EXPECT_EQ(image.at(40, 130), red) << "drawing lies below the shapes";
    EXPECT_EQ(image.at(100, 130), blue);
    EXPECT_EQ(image.at(70, 130), magenta);

    get<Shape>("Shape2").setVisible(false);
    image = render();
    EXPECT_EQ(image.at(100, 140), green) << "a hidden shape lets the line show";
    EXPECT_EQ(image.at(100, 130), magenta);
}

TEST_F(Drawing, ControlChangesShowOnTheNextRender)
{
    auto& shape = get<Shape>("Shape2");
    auto& line = get<Line>("Line1");
    shape.setBackColor(yellow);
    shape.setTop(180);
    line.setY1(200);
    line.setY2(200);
    const Image image = render();
    EXPECT_EQ(image.at(100, 130), white) << "nothing left where the shape was";
    EXPECT_EQ(image.at(100, 190), yellow);
    EXPECT_EQ(image.at(40, 140), red) << "nothing left where the line was";
    EXPECT_EQ(image.at(70, 200), green);
}

TEST(Geometry, TwipsReadBackExactlyAndLandOnTheirPixels)
{
    forms::testing::Harness harness;
    constexpr FormRow twipsWindow{.caption = "twips", .back = white, .clientWidth = 200, .clientHeight = 120};
    // clang-format off
    constexpr Row twipsRows[] = {
        {"Command1", Kind::CommandButton, "Form1", 1500, 665, 1200, 375, "Go", {}, defaultFont, {.buttonStyle = ButtonStyle::Graphical}},
        {"Shape1", Kind::Shape, "Form1", 300, 300, 300, 300, "", {.back = red}, defaultFont, {.backStyle = BackStyle::Opaque, .borderStyle = BorderStyle::None}},
    };
    // clang-format on
    Form form(twipsWindow, twipsRows, {});
    harness.start(form);
    auto& button = form.control<CommandButton>("Command1");
    auto& shape = form.control<Shape>("Shape1");

    EXPECT_EQ(button.top(), 665);
    EXPECT_EQ(button.left(), 1500);
    shape.setTop(667);
    EXPECT_EQ(shape.top(), 667) << "not rounded to whole pixels";
    shape.setTop(665);
    EXPECT_EQ(shape.top(), 665);
    EXPECT_EQ(shape.pixelRect().y, 44);
    EXPECT_EQ(button.pixelRect().x, 100);

    // 300 twips is 20 pixels: the shape covers 20..39 on both axes.
    shape.move(300, 300, 300, 300);
    const auto image = harness.render(form);
    EXPECT_EQ(image.at(21, 21), red);
    EXPECT_EQ(image.at(38, 38), red);
    EXPECT_EQ(image.at(41, 30), white);
    EXPECT_EQ(image.at(18, 30), white);
    EXPECT_NE(image.at(101, 50), white) << "the button's face from pixel 100";
    EXPECT_EQ(image.at(98, 50), white);
}

using ControlArrays = SmallForm;

TEST_F(ControlArrays, ALoadedElementStacksJustBelowElementZero)
{
    auto shapes = form->array<Shape>("Shape1");
    shapes.load(1);
    Shape& copy = shapes(1);
    // Over element 0's lower right quarter and over the top of Shape3, which stands
    // just below element 0.
    copy.move(40, 140, 40, 40);
    copy.setBackColor(yellow);
    copy.setVisible(true);
    const auto image = render();
    EXPECT_EQ(image.at(50, 150), red) << "element 0 stays above its copy";
    EXPECT_EQ(image.at(70, 150), yellow) << "the copy shows where element 0 is not";
    EXPECT_EQ(image.at(50, 175), yellow) << "and above what was below element 0";
    EXPECT_EQ(image.at(20, 190), cyan);
    EXPECT_EQ(image.at(70, 140), green) << "the line that stood above element 0 stands above its copy too";
}

} // namespace
