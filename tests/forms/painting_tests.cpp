// The painting shortcuts of the forms layer cover exactly the pixels Qt's own drawing
// covers: what a pupil sees must not depend on which way a line was painted.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPen>

#include "forms/form.h"
#include "forms/label.h"
#include "forms/qt/crisp_line.h"
#include "forms/qt/drawing.h"
#include "forms/qt/native.h"
#include "forms/testing.h"
#include "forms/textbox.h"

namespace {

using forms::detail::drawCrispLine;
using forms::detail::DrawOp;
using forms::detail::LineDashes;

struct LineCase {
    QPointF a, b;
    int width;
    LineDashes dashes;
    QColor colour;
    bool clipped;
};

// Edges between pixels, on them and on a pixel's middle; ends between pixels, on
// them and just either side of a pixel's middle (an end exactly on it is left to Qt's
// pen, which rounds it by whether the line crosses the clip); both ways along, short
// and long, thin and thick, solid and dashed, opaque and see-through, clipped as a
// repaint clips and not, as the drawing's image is.
std::vector<LineCase> levelAndUprightLines()
{
    const double acrossFractions[] = {0, 1.0 / 15, 0.4, 0.5, 8.0 / 15, 0.6, 14.0 / 15};
    const double alongFractions[] = {0, 1.0 / 15, 0.4, 0.499, 0.501, 8.0 / 15, 14.0 / 15};
    std::vector<LineCase> cases;
    for (int width = 1; width <= 4; ++width)
        for (LineDashes dashes : {LineDashes::Solid, LineDashes::Dashed})
            for (double length : {17.0, 31.0})
                for (double across : acrossFractions)
                    for (double along : alongFractions)
                        for (bool level : {true, false})
                            for (bool backwards : {false, true})
                                for (const QColor& colour : {QColor(0, 0, 255), QColor(200, 10, 10, 128)})
                                    for (bool clipped : {true, false}) {
                                        const double at = 12 + across, start = 6 + along, end = start + length + along / 2;
                                        QPointF a = level ? QPointF(start, at) : QPointF(at, start);
                                        QPointF b = level ? QPointF(end, at) : QPointF(at, end);
                                        if (backwards) std::swap(a, b);
                                        cases.push_back({a, b, width, dashes, colour, clipped});
                                    }
    return cases;
}

// On a painter moved as a window's repaint moves it, against Qt stroking the line
// with a flat-ended pen, dashed 4 pixels on and 2 off for each pixel of its width.
TEST(CrispLine, ALevelOrUprightLineAtOneCoversThePixelsQtsPenDoes)
{
    for (const LineCase& c : levelAndUprightLines()) {
        auto paint = [&](auto&& draw) {
            QImage image(48, 48, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            p.translate(3, 2);
            if (c.clipped) p.setClipRect(QRect(0, 0, 22, 40));
            draw(p);
            return image;
        };
        const QImage expected = paint([&](QPainter& p) {
            QPen pen(c.colour);
            pen.setWidth(c.width);
            pen.setCapStyle(Qt::FlatCap);
            if (c.dashes == LineDashes::Dashed) pen.setDashPattern({4, 2});
            p.setPen(pen);
            p.drawLine(c.a, c.b);
        });
        const QImage drawn = paint([&](QPainter& p) { drawCrispLine(p, c.a, c.b, c.width, c.colour, c.dashes); });
        ASSERT_EQ(drawn, expected) << "width " << c.width << " from (" << c.a.x() << ", " << c.a.y() << ") to (" << c.b.x()
                                   << ", " << c.b.y() << ")" << (c.dashes == LineDashes::Dashed ? ", dashed" : "")
                                   << (c.clipped ? ", clipped" : "");
    }
}

// Circles plotted one by one, as a graph's dots are, against the same circles painted
// by Qt into the image at once, as a zoom paints them again: every fraction of a pixel
// a centre can fall on, small and larger, thin and thick, open and filled, some
// crossing the image's edge, each fraction and size plotted more than once, at 1, at
// the zooms and at a full screen's scale, where centres are put on quarters of a pixel.
TEST(Plot, CirclesPlottedOneByOneCoverThePixelsQtPaints)
{
    const double fractions[] = {0, 1.0 / 15, 0.25, 0.5, 8.0 / 15, 14.0 / 15};
    std::vector<DrawOp> circles;
    for (double radius : {0.5, 1.0, 2.5, 6.0})
        for (int width : {1, 3})
            for (bool filled : {false, true})
                for (double fx : fractions)
                    for (double fy : fractions)
                        for (int copy = 0; copy < 2; ++copy) {
                            DrawOp op;
                            op.kind = DrawOp::Kind::Circle;
                            const int n = static_cast<int>(circles.size());
                            op.a = {-2 + (n * 7) % 124 + fx, -2 + (n * 11) % 92 + fy};
                            op.radius = radius;
                            op.width = width;
                            op.pen = forms::Color::rgb(0, 0, 255);
                            op.filled = filled;
                            op.fill = forms::Color::rgb(255, 0, 0);
                            circles.push_back(op);
                        }
    for (double zoom : {1.0, 1.5, 2.0, 2.37885}) {
        forms::detail::Drawing plotted, painted;
        forms::detail::DrawOpList ops;
        for (auto* d : {&plotted, &painted}) d->back = Qt::white;
        plotted.renderAt(ops, 120, 90, zoom, 1);
        for (const DrawOp& op : circles) {
            plotted.paintOne(op);
            ops.add(op);
        }
        painted.renderAt(ops, 120, 90, zoom, 1);
        EXPECT_EQ(plotted.image, painted.image) << "at zoom " << zoom;
    }
}

// Read-only boxes that show results, as the lessons' time displays do, in three
// sizes and all three alignments, and one a pupil types into.
constexpr forms::FormRow boxWindow{
    .caption = "boxes", .back = 0x00008000, .clientWidth = 300, .clientHeight = 120, .scaleMode = forms::ScaleMode::Pixels};
// clang-format off
constexpr forms::Row boxRows[] = {
//   name      kind                    in       left  top  width height caption colours font                    further
    {"Right",  forms::Kind::TextBox,   "Form1",   10,  10,   89,  33,  "",     {},     forms::regular(18),     {.tabStop = false, .alignment = forms::Alignment::Right, .text = "", .locked = true}},
    {"Small",  forms::Kind::TextBox,   "Form1",  110,  10,   41,  18,  "",     {},     forms::regular(12),     {.tabStop = false, .alignment = forms::Alignment::Right, .text = "", .locked = true}},
    {"Centre", forms::Kind::TextBox,   "Form1",   10,  60,   90,  24,  "",     {},     forms::regular(9.75),   {.tabStop = false, .alignment = forms::Alignment::Center, .text = "", .locked = true}},
    {"Left",   forms::Kind::TextBox,   "Form1",  110,  60,   90,  24,  "",     {},     forms::regular(14.25),  {.tabStop = false, .text = "", .locked = true}},
    {"Typed",  forms::Kind::TextBox,   "Form1",  210,  60,   80,  24,  "",     {},     forms::regular(12),     {.alignment = forms::Alignment::Right, .text = "1"}},
};
// clang-format on

// A number shown in a read-only box is painted from glyphs laid out once, and the
// line edit is given it only when something reads it: the box must look the same
// either way, and a reader must find the number, not the one before it.
TEST(ReadOnlyBox, ANumberShowsAsTheLineEditPaintsItAndIsWhatAReaderFinds)
{
    forms::testing::Harness harness;
    const char* const numbers[] = {"0.0", " 0.5", "-10.0", " 60.0", " 123.45", "7", " 1 2", "-.5"};
    for (double zoom : {1.0, 1.25, 1.5, 2.0, 2.37885, 3.0}) {
        forms::Form form(boxWindow, boxRows, std::span<const std::string_view>{});
        harness.start(form);
        form.setZoom(zoom);
        harness.settle();
        for (const char* number : numbers) {
            for (const forms::Row& row : boxRows) form.control<forms::TextBox>(row.name).setText(number);
            const forms::testing::Image quick = harness.render(form);
            // The time display's line edit still has the number before; the one typed
            // into has the number at once. (A number too wide for its box is given to
            // the line edit at once, which scrolls it.)
            auto lineEdit = [&](std::string_view name) {
                return static_cast<const QLineEdit*>(form.control<forms::TextBox>(name).native().widget.data());
            };
            EXPECT_NE(lineEdit("Right")->text().toStdString(), number) << "at zoom " << zoom;
            EXPECT_EQ(lineEdit("Typed")->text().toStdString(), number);
            // Reading the window as a screen reader does gives every line edit its text.
            for (const forms::testing::Accessible& a : harness.accessibleTree(form))
                if (a.role == "edit") {
                    EXPECT_EQ(a.value, number) << a.name << " at zoom " << zoom;
                }
            for (const forms::Row& row : boxRows) EXPECT_EQ(lineEdit(row.name)->text().toStdString(), number) << row.name;
            EXPECT_EQ(quick.differenceFrom(harness.render(form)), "") << "\"" << number << "\" at zoom " << zoom;
        }
    }
}

// A new number repaints only where its glyphs and the old one's differ; the rest of
// the box stays as the screen has it. Numbers of other widths and heights follow each
// other, so that one left standing, or a cut edge, would show, and so do numbers that
// keep some digits where they stand, as a running time does.
TEST(ReadOnlyBox, ANewNumberLeavesNoTraceOfTheOneBefore)
{
    forms::testing::Harness harness;
    const char* const numbers[] = {"0.0", "-10.0", "7",    " 123.45", "-.5",  "1",    " 60.0", "88.8",
                                   "0",   "41.5",  "41.7", "47.7",    "17.7", "-7.7", "88.3",  "88.8"};
    for (double zoom : {1.0, 1.5, 2.37885}) {
        forms::Form form(boxWindow, boxRows, std::span<const std::string_view>{});
        harness.start(form);
        form.setZoom(zoom);
        harness.settle();
        for (const char* number : numbers) {
            for (const forms::Row& row : boxRows)
                if (row.further.locked) form.control<forms::TextBox>(row.name).setText(number);
            harness.settle();
            EXPECT_EQ(harness.screen(form).differenceFrom(harness.render(form)), "") << "\"" << number << "\" at zoom " << zoom;
        }
    }
}

} // namespace

// A label's text large on the screen, and a small one whose captions bring glyphs the
// window has not drawn before, placed at fractions of a pixel.
constexpr forms::FormRow labelWindow{
    .caption = "labels", .back = 0x00008000, .clientWidth = 300, .clientHeight = 120, .scaleMode = forms::ScaleMode::Pixels};
// clang-format off
constexpr forms::Row labelRows[] = {
//   name     kind                  in       left  top  width height caption       colours                              font                   further
    {"Large", forms::Kind::Label,   "Form1",   10,  10,  185,  37,   "関数の利用", {.back = 0x00FF0000, .fore = 0x00FFFFFF}, forms::regular(27.75), {.autoSize = true}},
    {"Small", forms::Kind::Label,   "Form1",   10,  80,  100,  19,   "",           {.back = 0x00008000, .fore = 0x00FFFFFF}, forms::regular(10.5),  {.autoSize = true}},
};
// clang-format on

// A label is repainted only where something changed, so its text must come out the
// same at every paint: a large one painted again must not differ at its edges by
// whatever text the window drew in between.
TEST(LabelText, ALargeLabelPaintsTheSameWhateverTextWasDrawnBeforeIt)
{
    forms::testing::Harness harness;
    const char* const captions[] = {"ab", "これ以上", "ああああ", "abc", "全画面は F11"};
    for (double zoom : {2.0, 2.37885, 3.0}) {
        forms::Form form(labelWindow, labelRows, std::span<const std::string_view>{});
        harness.start(form);
        form.setZoom(zoom);
        harness.settle();
        for (const char* caption : captions) {
            form.control<forms::Label>("Small").setCaption(caption);
            EXPECT_EQ(harness.screen(form).differenceFrom(harness.render(form)), "") << "\"" << caption << "\" at zoom " << zoom;
        }
    }
}
