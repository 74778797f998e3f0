// A window repaints only the areas that changed, and in each only the controls that
// reach into it. Whatever the area, it must come out exactly as the same part of a
// repaint of the whole window: these tests paint the window piece by piece, through
// Qt itself since the harness only ever renders whole windows, and compare.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include "forms/form.h"
#include "forms/label.h"
#include "forms/line.h"
#include "forms/picturebox.h"
#include "forms/qt/native.h"
#include "forms/qt/surface_canvas.h"
#include "forms/shape.h"
#include "forms/testing.h"
#include "forms/textbox.h"

namespace {

using namespace forms;

constexpr Color white = 0x00FFFFFF, black = 0x00000000, red = 0x000000FF, blue = 0x00FF0000, green = 0x0000FF00,
                yellow = 0x0000FFFF, grey = 0x00C0C0C0;

constexpr FormRow window{
    .caption = "repaint test", .back = grey, .clientWidth = 320, .clientHeight = 240, .scaleMode = ScaleMode::Pixels};

// Every kind of windowless control, lines thick, thin and dashed, crossing each other,
// the shapes and a picture box; a text box over them, whose corners show what is below.
// clang-format off
constexpr Row rows[] = {
//   name         kind                 in       left  top  width height caption      colours                             font         further
    {"Label1",    Kind::Label,         "Form1",   12,  10,   90,  20,  "ラベル Label", {.back = yellow, .fore = black},  regular(12), {.autoSize = true}},
    {"Label2",    Kind::Label,         "Form1",  120,  10,   50,  40,  "two words wrapped", {.back = white},                 defaultFont, {}},
    {"Shape1",    Kind::Shape,         "Form1",   20,  60,   50,  50,  "",           {.fill = red, .border = blue},      defaultFont, {.shape = ShapeKind::Circle, .fillStyle = FillStyle::Solid, .borderWidth = 2}},
    {"Shape2",    Kind::Shape,         "Form1",   60,  90,   70,  40,  "",           {.back = green},                    defaultFont, {.backStyle = BackStyle::Opaque}},
    {"TextBox1",  Kind::TextBox,       "Form1",   30, 150,   70,  24,  "",           {},                                 defaultFont, {.alignment = Alignment::Right, .text = "12.5"}},
    {"Picture1",  Kind::PictureBox,    "Form1",  180,  60,  130, 130,  "",           {.back = white},                    defaultFont, {.borderStyle = BorderStyle::Solid, .scaleMode = ScaleMode::Pixels, .autoRedraw = true}},
//                                               x1    y1    x2    y2
    {"Line1",     Kind::Line,          "Form1",   10, 200,  170,  40,  "",           {.border = blue},                   defaultFont, {.borderWidth = 5}},
    {"Line2",     Kind::Line,          "Form1",  150,   5,  150, 230,  "",           {},                                 defaultFont, {.borderStyle = BorderStyle::Dash}},
    {"Line3",     Kind::Line,          "Form1",    5, 140,  200, 140,  "",           {.border = red},                    defaultFont, {.borderWidth = 3}},
    {"Line4",     Kind::Line,          "Picture1", 10, 10,  120, 110,  "",           {.border = green},                  defaultFont, {.borderWidth = 3}},
};
// clang-format on

class Repaint : public ::testing::Test {
protected:
    forms::testing::Harness harness;
    std::unique_ptr<Form> form = std::make_unique<Form>(window, rows, std::span<const std::string_view>{});

    void SetUp() override
    {
        harness.start(*form);
        // Drawing on both surfaces, so that the layers under the controls show too.
        form->setDrawWidth(2);
        form->line(0, 120, 320, 235, black);
        form->setFillStyle(FillStyle::Solid);
        form->setFillColor(blue);
        form->circle(250, 215, 12);
        form->setCurrentX(200);
        form->setCurrentY(200);
        form->print("0秒 5ｍ");
        auto& picture = form->control<PictureBox>("Picture1");
        picture.line(0, 60, 126, 60, red);
        picture.setCurrentX(20);
        picture.setCurrentY(80);
        picture.print("100");
        harness.settle();
    }

    QWidget& widget() const { return *form->native().widget; }

    QImage painted(const QRegion& region) const
    {
        QImage image(widget().size(), QImage::Format_RGB32);
        // A colour nothing in the window has, so that a pixel left unpainted shows.
        image.fill(QColor(0xFF, 0x00, 0xFF));
        // Qt puts the top-left corner of the area at the offset given.
        widget().render(&image, region.boundingRect().topLeft(), region);
        return image;
    }

    // The pixels of `region` that differ from the whole window's, as "x,y" strings.
    std::vector<std::string> differences(const QRegion& region) const
    {
        const QImage whole = painted(QRegion(widget().rect()));
        const QImage part = painted(region);
        std::vector<std::string> wrong;
        for (const QRect& r : region)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (part.pixel(x, y) != whole.pixel(x, y)) wrong.push_back(std::to_string(x) + "," + std::to_string(y));
        return wrong;
    }
};

TEST_F(Repaint, EveryPieceOfTheWindowPaintsAsInTheWholeWindow)
{
    // Pieces of odd sizes, so that their edges cut through every control somewhere.
    for (int y = 0; y < window.clientHeight; y += 13)
        for (int x = 0; x < window.clientWidth; x += 17) {
            const QRegion piece(QRect(x, y, 17, 13).intersected(widget().rect()));
            const auto wrong = differences(piece);
            EXPECT_TRUE(wrong.empty()) << "piece at " << x << "," << y << ": " << wrong.size() << " pixels differ, first "
                                       << wrong.front();
        }
}

TEST_F(Repaint, AnAreaOfSeveralRectanglesPaintsAsInTheWholeWindow)
{
    // A step of a run repaints several small areas at once: here one over the circle and
    // the thick line, one over a label, one across the text box and one inside the
    // picture box.
    QRegion area;
    area += QRect(25, 70, 30, 25);
    area += QRect(100, 8, 30, 10);
    area += QRect(20, 145, 40, 12);
    area += QRect(200, 100, 60, 40);
    area += QRect(145, 30, 12, 180);
    ASSERT_GT(area.rectCount(), 1);
    const auto wrong = differences(area);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " pixels differ, first " << (wrong.empty() ? "" : wrong.front());
}

TEST_F(Repaint, WhatTheWindowShowsAfterChangesIsAFreshPictureOfIt)
{
    // The window as the screen has it: the picture from the first showing, with only
    // the areas that changed since repainted into it.
    auto onScreen = [&] {
        harness.settle();
        return widget().screen()->grabWindow(widget().winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    auto mismatches = [&](const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return -1;
        int wrong = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) wrong += a.pixel(x, y) != b.pixel(x, y);
        return wrong;
    };
    ASSERT_EQ(mismatches(onScreen(), painted(QRegion(widget().rect()))), 0);

    auto& shape = form->control<Shape>("Shape1");
    auto& line = form->control<Line>("Line3");
    auto& dashed = form->control<Line>("Line2");
    auto& inside = form->control<Line>("Line4");
    auto& label = form->control<Label>("Label1");
    auto& text = form->control<TextBox>("TextBox1");
    auto& picture = form->control<PictureBox>("Picture1");
    // Steps like those of a run: things move a little, lines swing, texts change.
    for (int step = 0; step < 12; ++step) {
        shape.setTop(static_cast<Single>(60 + 7 * step));
        // Qt may draw an edge pixel of a thick slanting line differently when it paints
        // only part of it, so the line that moves stays level, as the lessons' do.
        line.setY1(static_cast<Single>(140 - 5 * step));
        line.setY2(line.y1());
        line.setX2(static_cast<Single>(200 - 9 * step));
        dashed.setX1(static_cast<Single>(150 + 3 * step));
        dashed.setX2(dashed.x1());
        inside.setY2(static_cast<Single>(110 - 8 * step));
        label.setCaption("ラベル " + std::to_string(step * 7));
        text.setText(std::to_string(step) + ".5");
        text.setLeft(static_cast<Single>(30 + 4 * step));
        picture.circle(static_cast<Single>(10 + 9 * step), static_cast<Single>(100 - 6 * step), 2);
        EXPECT_EQ(mismatches(onScreen(), painted(QRegion(widget().rect()))), 0) << "after step " << step;
    }
}

TEST_F(Repaint, ALineMovedEndByEndRepaintsWhereItWasAndWhereItIsNotTheWayBetween)
{
    // The regions the form's canvas is asked to paint.
    struct Recorder : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } recorder;
    QWidget& canvas = detail::canvasOf(*form);
    canvas.installEventFilter(&recorder);
    auto& line = form->control<Line>("Line3");
    const auto moveTo = [&](Single y) {
        // One end at a time, as a lesson sets them: half way, the line slants across
        // everything between its old place and its new one.
        line.setX1(5);
        line.setX2(200);
        line.setY1(y);
        line.setY2(y);
        harness.settle();
    };
    moveTo(40);
    EXPECT_TRUE(recorder.painted.contains(QPoint(100, 140)));
    EXPECT_TRUE(recorder.painted.contains(QPoint(100, 40)));
    EXPECT_FALSE(recorder.painted.contains(QPoint(100, 90))) << "the way between was repainted";
    EXPECT_EQ(harness.screen(*form).differenceFrom(harness.render(*form)), "");
    // Out of sight and back: the place it comes back to is painted, though the one it
    // left shows nothing.
    moveTo(-50);
    moveTo(100);
    EXPECT_EQ(harness.screen(*form).differenceFrom(harness.render(*form)), "");
    canvas.removeEventFilter(&recorder);
}

} // namespace

namespace {

// Two windows alike, where a circle moves over the lines, shapes and label that stay
// put. In one they stay untouched, and the window keeps each as painted; in the other
// each is moved away and back at every step, which makes the window paint it afresh.
// Both must show the same at every step, at 1 and at zooms that put the controls'
// edges on fractions of a pixel.
TEST(KeptControls, AControlKeptAsPaintedShowsAsOnePaintedAfresh)
{
    // The window at every step of one of the two ways.
    auto play = [](double zoom, bool touched) {
        forms::testing::Harness harness;
        Form form(window, rows, std::span<const std::string_view>{});
        harness.start(form);
        form.setZoom(zoom);
        harness.settle();
        std::vector<QImage> shown;
        for (int step = 0; step < 10; ++step) {
            form.control<Shape>("Shape1").setTop(static_cast<Single>(60 + 9 * step));
            if (touched) {
                for (const char* name : {"Line1", "Line2", "Line3"}) {
                    auto& line = form.control<Line>(name);
                    line.setX1(line.x1() + 1);
                    line.setX1(line.x1() - 1);
                }
                auto& shape = form.control<Shape>("Shape2");
                shape.setLeft(shape.left() + 1);
                shape.setLeft(shape.left() - 1);
            }
            harness.settle();
            QWidget& w = *form.native().widget;
            shown.push_back(w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32));
        }
        return shown;
    };
    for (double zoom : {1.0, 1.5, 2.0, 2.37885}) {
        const std::vector<QImage> kept = play(zoom, false), fresh = play(zoom, true);
        for (std::size_t step = 0; step < kept.size(); ++step) {
            ASSERT_FALSE(kept[step].isNull());
            EXPECT_TRUE(kept[step] == fresh[step]) << "at zoom " << zoom << ", step " << step;
        }
    }
}

} // namespace
