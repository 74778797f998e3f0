// What a surface keeps of its drawing: one entry for an operation drawn again exactly
// over itself, so that the list stays bounded however long a lesson runs, and a list
// that paints back the very pixels that were drawn.
#include <algorithm>

#include <QImage>

#include "balldrop/form1.h"
#include "forms/qt/drawing.h"
#include "small_form.h"

namespace {

using namespace formstest;
using forms::detail::DrawOp;

using OpList = SmallForm;

DrawOp text(QString s, qreal x, qreal y, QColor pen = Qt::black)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.a = {x, y};
    op.text = std::move(s);
    op.pen = pen;
    return op;
}
DrawOp line(qreal x1, qreal y1, qreal x2, qreal y2, int width = 1, QColor pen = Qt::black)
{
    DrawOp op;
    op.a = {x1, y1};
    op.b = {x2, y2};
    op.width = width;
    op.pen = pen;
    return op;
}
DrawOp circle(qreal x, qreal y, bool filled, QColor pen = Qt::black)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Circle;
    op.a = {x, y};
    op.radius = 1;
    op.filled = filled;
    op.pen = pen;
    return op;
}

TEST(DrawOpList, OnlyAnOperationThatCoversAnEarlierOneExactlyReplacesIt)
{
    struct Case {
        const char* what;
        DrawOp earlier, later;
        std::size_t kept;
    } cases[] = {
        {"the same text at the same place, in another colour", text("0秒0ｍ", 5, 7), text("0秒0ｍ", 5, 7, Qt::red), 1},
        {"the same text a pixel lower", text("0秒0ｍ", 5, 7), text("0秒0ｍ", 5, 8), 2},
        {"another text at the same place", text("1秒5ｍ", 5, 7), text("1秒", 5, 7), 2},
        {"the same line in another colour", line(1, 2, 30, 2), line(1, 2, 30, 2, 1, Qt::green), 1},
        {"a wider line over a thinner one", line(1, 2, 30, 2), line(1, 2, 30, 2, 3), 2},
        {"a line from the same start elsewhere", line(1, 2, 30, 2), line(1, 2, 30, 9), 2},
        {"a filled circle over an open one", circle(4, 4, false), circle(4, 4, true), 1},
        {"an open circle over a filled one", circle(4, 4, true), circle(4, 4, false), 2},
    };
    for (const Case& c : cases) {
        forms::detail::DrawOpList list;
        list.add(c.earlier);
        list.add(c.later);
        EXPECT_EQ(list.size(), c.kept) << c.what;
    }
}

TEST(DrawOpList, StaysBoundedWhenTheSameFewOperationsComeAgainAndAgain)
{
    forms::detail::DrawOpList list;
    for (int k = 0; k < 100000; ++k) {
        list.add(text("0秒0ｍ", 5, 7));
        list.add(line(0, k % 10, 30, k % 10));
    }
    EXPECT_EQ(list.size(), 11u);
    EXPECT_LE(list.stored(), 64u);
}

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
    const std::size_t afterOne = form.drawing().ops.size();
    const auto printed = form.printedTexts();
    ASSERT_GE(afterOne, 8u);
    for (int k = 1; k < 1000; ++k) dropOnce();
    EXPECT_EQ(form.drawing().ops.size(), afterOne);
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
    const QImage drawn = form->drawing().image.copy();
    auto& drawing = const_cast<forms::detail::Drawing&>(form->drawing());
    EXPECT_EQ(drawing.ops.size(), 4u);
    drawing.renderAt(form->clientWidth(), form->clientHeight(), 1, drawn.devicePixelRatio());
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
