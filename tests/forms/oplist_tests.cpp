// What a surface keeps of its drawing on the desktop: a lesson's list that stays
// bounded however long it runs, and a list that paints back the very pixels that were
// drawn. The list's own rules are tested on the core (core_oplist_tests.cpp).
#include <algorithm>

#include <QImage>

#include "balldrop/form1.h"
#include "forms/core/drawing.h"
#include "forms/qt/surface_canvas.h"
#include "small_form.h"

namespace {

using namespace formstest;
using OpList = SmallForm;

TEST(DrawOpList, AThousandDropsWithoutClsKeepTheListOfOneDrop)
{
    forms::testing::Harness pupil;
    balldrop::Form1 form;
    pupil.start(form);
    pupil.click(form.Option3); // every whole second printed, for the whole fall
    auto dropOnce = [&] {
        pupil.click(form.Command2);
        while (form.Timer1.interval() != 0) pupil.fire(form.Timer1);
    };
    dropOnce();
    const std::size_t afterOne = form.drawOps().size();
    const auto printed = form.printedTexts();
    ASSERT_GE(afterOne, 8u);
    for (int k = 1; k < 1000; ++k) dropOnce();
    EXPECT_EQ(form.drawOps().size(), afterOne);
    ASSERT_EQ(form.printedTexts().size(), printed.size());
    const auto now = form.printedTexts();
    EXPECT_EQ(std::count_if(now.begin(), now.end(), [](const auto& p) { return p.text == " 0秒 0ｍ"; }), 1);
    EXPECT_EQ(now.back().text, printed.back().text);
}

TEST_F(OpList, PaintingTheListAgainGivesThePixelsThatWereDrawn)
{
    form->setDrawWidth(2);
    form->line(150, 120, 310, 230, magenta);
    form->setFillStyle(FillStyle::Solid);
    form->setFillColor(yellow);
    form->circle(200, 180, 12);
    form->setDrawWidth(1);
    form->line(150, 200, 310, 140, blue);
    for (Color c : {black, red, black}) {
        form->setForeColor(c);
        form->setCurrentX(160);
        form->setCurrentY(150);
        form->print("0秒 0ｍ");
    }
    form->setDrawWidth(2);
    form->line(150, 120, 310, 230, cyan); // over the first line, which was under the blue one
    auto& drawing = forms::detail::canvasOf(*form).drawing();
    const QImage drawn = drawing.image.copy();
    EXPECT_EQ(form->drawOps().size(), 4u);
    drawing.renderAt(form->drawOps(), form->clientWidth(), form->clientHeight(), 1, drawn.devicePixelRatio());
    EXPECT_EQ(drawing.image, drawn);
}

TEST_F(OpList, PrintedTextsAreWhatIsPrintedNowInTheOrderPrinted)
{
    auto printAt = [&](Single x, Single y, const char* s) {
        form->setCurrentX(x);
        form->setCurrentY(y);
        form->print(s);
    };
    printAt(10, 20, "一");
    printAt(10, 40, "二");
    printAt(10, 20, "一");
    const auto texts = form->printedTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "二");
    EXPECT_EQ(texts[1].text, "一");
    EXPECT_EQ(texts[1].x, 10);
    EXPECT_EQ(texts[1].y, 20);
    auto& picture = get<PictureBox>("Picture1");
    picture.setCurrentX(1500);
    picture.setCurrentY(300);
    picture.print("twips");
    ASSERT_EQ(picture.printedTexts().size(), 1u);
    EXPECT_EQ(picture.printedTexts()[0].x, 100) << "in the surface's pixels";
    form->cls();
    EXPECT_TRUE(form->printedTexts().empty());
    EXPECT_EQ(picture.printedTexts().size(), 1u);
}

} // namespace
