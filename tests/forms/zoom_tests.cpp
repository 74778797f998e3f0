// The whole window at a zoom: every control where the layout puts it times the factor,
// drawing made again at the new size rather than enlarged, and nothing lost or changed
// on the way there and back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "balldrop/form1.h"
#include "forms/qt/desktop_dialogs.h"
#include "forms/qt/drawing.h"
#include "forms/qt/native.h"
#include "small_form.h"
#include "train/form1.h"

namespace {

using namespace formstest;
using forms::testing::Image;

using Zoom = SmallForm;

int differingPixels(const Image& a, const Image& b)
{
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
}

// Places where the ink of a text starts or stops along its rows: the same count at
// every zoom if the text were enlarged as pixels, more when it is drawn again larger.
int edgePositions(const Image& image, int x0, int y0, int x1, int y1)
{
    std::set<int> at;
    auto ink = [&](int x, int y) { return image.at(x, y).red() < 128 && image.at(x, y).green() < 128; };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0 + 1; x <= x1; ++x)
            if (ink(x, y) != ink(x - 1, y)) at.insert(x - x0);
    return static_cast<int>(at.size());
}

TEST(ZoomLayout, EveryControlIsItsLayoutRectangleTimesTheFactor)
{
    forms::testing::Harness pupil;
    train::Form1 trainForm;
    balldrop::Form1 balldropForm;
    for (forms::Form* form : {static_cast<forms::Form*>(&trainForm), static_cast<forms::Form*>(&balldropForm)}) {
        pupil.start(*form);
        for (double factor : {1.5, 2.0}) {
            form->setZoom(factor);
            EXPECT_EQ(form->zoom(), factor);
            const QWidget* window = form->native().widget;
            EXPECT_NEAR(window->width(), form->clientWidth() * factor, 1) << form->caption();
            EXPECT_NEAR(window->height(), form->clientHeight() * factor, 1) << form->caption();
            for (forms::Control* c : form->controls()) {
                auto* w = dynamic_cast<forms::Windowed*>(c);
                if (!w) continue;
                const auto layout = w->pixelRect();
                const QRect shown = w->native().widget->geometry();
                SCOPED_TRACE(c->name() + " at " + std::to_string(factor));
                EXPECT_NEAR(shown.x(), layout.x * factor, 1);
                EXPECT_NEAR(shown.y(), layout.y * factor, 1);
                EXPECT_NEAR(shown.width(), layout.w * factor, 1);
                EXPECT_NEAR(shown.height(), layout.h * factor, 1);
            }
        }
        form->resetZoom();
    }
}

// Full screen on a 1920x1080 projector zooms balldrop by 1080/506 and train by
// 1080/454, factors at which a size rounded on its own misses the rounded edge.
TEST(ZoomLayout, EachEdgeIsTheLayoutEdgeTimesTheFactorRoundedSoThatControlsThatMeetStillMeet)
{
    forms::testing::Harness pupil;
    train::Form1 trainForm;
    balldrop::Form1 balldropForm;
    for (forms::Form* form : {static_cast<forms::Form*>(&trainForm), static_cast<forms::Form*>(&balldropForm)}) {
        pupil.start(*form);
        for (double factor : {1.25, 2.0, 1080.0 / 506, 1080.0 / 454}) {
            form->setZoom(factor);
            auto edge = [factor](int layout) { return static_cast<int>(std::lround(layout * factor)); };
            for (forms::Control* c : form->controls()) {
                auto* w = dynamic_cast<forms::Windowed*>(c);
                if (!w) continue;
                const auto layout = w->pixelRect();
                const QRect shown = w->native().widget->geometry();
                SCOPED_TRACE(c->name() + " at " + std::to_string(factor));
                EXPECT_EQ(shown.x(), edge(layout.x));
                EXPECT_EQ(shown.y(), edge(layout.y));
                EXPECT_EQ(shown.x() + shown.width(), edge(layout.x + layout.w)) << "the right edge";
                EXPECT_EQ(shown.y() + shown.height(), edge(layout.y + layout.h)) << "the bottom edge";
            }
        }
        form->resetZoom();
    }
}

// Widgets that lay out their own text take a font as large as the zoom; those painted
// by hand scale their painter instead.
TEST(ZoomLayout, TheTextOfEveryWidgetThatLaysItOutItselfGrowsWithTheZoom)
{
    forms::testing::Harness pupil;
    train::Form1 trainForm;
    balldrop::Form1 balldropForm;
    for (forms::Form* form : {static_cast<forms::Form*>(&trainForm), static_cast<forms::Form*>(&balldropForm)}) {
        pupil.start(*form);
        std::map<std::string, int> atOne;
        for (forms::Control* c : form->controls())
            if (auto* w = dynamic_cast<forms::Windowed*>(c)) atOne[c->name()] = w->native().widget->font().pixelSize();
        for (double factor : {2.0, 1080.0 / 454}) {
            form->setZoom(factor);
            int checked = 0;
            for (forms::Control* c : form->controls()) {
                const auto kind = c->kind();
                if (kind != forms::Kind::OptionButton && kind != forms::Kind::CheckBox && kind != forms::Kind::ComboBox &&
                    kind != forms::Kind::TextBox)
                    continue;
                SCOPED_TRACE(c->name() + " at " + std::to_string(factor));
                const int pixels = dynamic_cast<forms::Windowed*>(c)->native().widget->font().pixelSize();
                EXPECT_NEAR(pixels, atOne[c->name()] * factor, factor) << "at 1 it was " << atOne[c->name()];
                ++checked;
            }
            EXPECT_GT(checked, 0) << form->caption();
        }
        form->resetZoom();
    }
}

TEST_F(Zoom, StepsGoFromOneToThreeAndStopAtBothEnds)
{
    std::vector<double> seen;
    for (int k = 0; k < 7; ++k) {
        form->zoomIn();
        seen.push_back(form->zoom());
    }
    EXPECT_EQ(seen, (std::vector<double>{1.25, 1.5, 2, 2.5, 3, 3, 3}));
    form->zoomOut();
    EXPECT_EQ(form->zoom(), 2.5);
    form->setZoom(1.7);
    form->zoomOut();
    EXPECT_EQ(form->zoom(), 1.5) << "from between two steps, to the one below";
    form->resetZoom();
    form->zoomOut();
    EXPECT_EQ(form->zoom(), 1);
    form->setZoom(9);
    EXPECT_EQ(form->zoom(), 3);
}

TEST_F(Zoom, ALineIsAsWideAsTheFactor)
{
    form->line(160, 150, 300, 150, magenta);
    get<Shape>("Shape2").setVisible(false);
    for (double factor : {1.0, 1.5, 2.0, 3.0}) {
        form->setZoom(factor);
        const Image image = render();
        const int x = static_cast<int>(230 * factor);
        int rows = 0;
        for (int y = 0; y < image.height; ++y) rows += image.at(x, y) == magenta;
        EXPECT_NEAR(rows, factor, 0.51) << factor;
        // The line control scales with it: three pixels wide in the layout.
        int controlRows = 0;
        for (int y = 0; y < image.height; ++y) controlRows += image.at(static_cast<int>(30 * factor), y) == green;
        EXPECT_NEAR(controlRows, 3 * factor, 1) << factor;
    }
}

TEST_F(Zoom, TextIsDrawnAgainLargerNotEnlarged)
{
    form->setForeColor(black);
    form->setCurrentX(150);
    form->setCurrentY(130);
    form->print("0秒 0ｍ 関数");
    std::vector<int> edges;
    for (double factor : {1.0, 1.5, 2.0}) {
        form->setZoom(factor);
        const Image image = render();
        edges.push_back(edgePositions(image, static_cast<int>(148 * factor), static_cast<int>(128 * factor),
                                      static_cast<int>(316 * factor), static_cast<int>(148 * factor)));
    }
    EXPECT_GT(edges[1], edges[0] * 1.25);
    EXPECT_GT(edges[2], edges[0] * 1.6);
}

// Printed text is plain ink on the back colour at the layout's own size, and smoothed
// at every larger factor, as the captions beside it are; in full screen too.
TEST_F(Zoom, PrintedTextIsSmoothedOnlyWhenLarger)
{
    form->setForeColor(black);
    form->setCurrentX(150);
    form->setCurrentY(130);
    form->print("0秒 0ｍ 関数");
    auto shades = [&](double factor, QPoint origin) {
        const Image image = render();
        std::set<std::uint32_t> seen;
        for (int y = static_cast<int>(128 * factor); y < static_cast<int>(148 * factor); ++y)
            for (int x = static_cast<int>(148 * factor); x < static_cast<int>(316 * factor); ++x)
                seen.insert(image.pixels[(y + origin.y()) * image.width + x + origin.x()]);
        return seen.size();
    };
    EXPECT_EQ(shades(1, {}), 2u) << "ink and the back colour alone";
    for (double factor : {1.25, 2.0}) {
        form->setZoom(factor);
        EXPECT_GT(shades(factor, {}), 6u) << factor;
    }
    form->setFullScreen(true);
    harness.settle();
    EXPECT_GT(shades(form->zoom(), QPoint(form->originX(), form->originY())), 6u) << "full screen";
}

TEST_F(Zoom, TheWayThereAndBackLeavesTheWindowAsItWas)
{
    form->setDrawWidth(2);
    form->line(150, 120, 310, 230, magenta);
    form->setFillStyle(FillStyle::Solid);
    form->circle(200, 180, 12);
    form->setCurrentX(160);
    form->setCurrentY(150);
    form->print("0秒 0ｍ");
    get<PictureBox>("Picture1").line(1500, 750, 3000, 750, blue);
    const Image before = render();
    for (double factor : {1.25, 2.5, 3.0, 1.0}) form->setZoom(factor);
    EXPECT_EQ(differingPixels(render(), before), 0);
    form->setZoom(2);
    form->line(150, 230, 310, 120, blue); // drawn while zoomed
    form->resetZoom();
    form->line(150, 230, 310, 120, white);
    form->line(150, 230, 310, 120, white);
    EXPECT_EQ(form->drawOps().size(), 4u) << "the white line took the blue one's place, once";
}

TEST(ZoomLesson, ADropGoesOnThroughAZoomAndEndsAsWithout)
{
    auto play = [](bool zooming) {
        forms::testing::Harness pupil;
        balldrop::Form1 form;
        pupil.start(form);
        pupil.click(form.Option3);
        pupil.click(form.Option6);
        pupil.click(form.Command2);
        for (int tick = 0; form.Timer1.interval() != 0; ++tick) {
            if (zooming && tick == 12) form.setZoom(2.5);
            if (zooming && tick == 20) form.setZoom(1.25);
            if (zooming && tick == 30) form.resetZoom();
            pupil.fire(form.Timer1);
        }
        return std::make_pair(pupil.render(form), form.printedTexts().size());
    };
    const auto plain = play(false), zoomed = play(true);
    EXPECT_EQ(zoomed.second, plain.second);
    EXPECT_EQ(differingPixels(zoomed.first, plain.first), 0);
}

TEST(ZoomLesson, TheKeysStopAtTheLargestStepThatFitsTheScreen)
{
    forms::testing::Harness pupil;
    balldrop::Form1 form;
    pupil.start(form);
    const QWidget* window = form.native().widget;
    ASSERT_EQ(window->screen()->availableGeometry().size(), QSize(1920, 1080)) << "the projector's screen";
    std::vector<double> seen;
    for (int k = 0; k < 5; ++k) {
        form.zoomIn();
        seen.push_back(form.zoom());
    }
    EXPECT_EQ(seen, (std::vector<double>{1.25, 1.5, 2, 2, 2})) << "at 2.5 the window is 1265 pixels high";
    EXPECT_EQ(window->size(), QSize(1518, 1012));
    EXPECT_NE(form.notice().find("F11"), std::string::npos) << "says why, and what goes larger: " << form.notice();
    form.setZoom(3);
    EXPECT_EQ(form.zoom(), 3) << "a factor the program asks for is its own";
}

// Back at its own size the window stands where it stood before the zooms moved it to
// keep it on the screen.
TEST(ZoomLesson, BackAtItsOwnSizeTheWindowStandsWhereItWas)
{
    forms::testing::Harness pupil;
    balldrop::Form1 form;
    pupil.start(form);
    QWidget* window = form.native().widget;
    window->move(500, 300);
    pupil.focus(form.Command2);
    for (const char* key : {"Ctrl++", "Ctrl++", "Ctrl++"}) pupil.press(key);
    ASSERT_EQ(form.zoom(), 2);
    ASSERT_NE(window->pos(), QPoint(500, 300)) << "moved to stay on the screen";
    pupil.press("Ctrl+0");
    EXPECT_EQ(window->pos(), QPoint(500, 300));
    // Once more, from a place of its own.
    window->move(40, 20);
    pupil.press("Ctrl++");
    pupil.press("Ctrl+-");
    EXPECT_EQ(window->pos(), QPoint(40, 20)) << "by Ctrl+minus as well";
}

// In full screen the zoom keys change nothing, now or after it, and say so; nothing
// there says F11 is the way to go larger.
struct FullScreenKeyCase {
    std::string name;
    double before; // the window's zoom before F11
    std::string key;
};
void PrintTo(const FullScreenKeyCase& c, std::ostream* os) { *os << c.name; }
class FullScreenKeys : public ::testing::TestWithParam<FullScreenKeyCase> {};

TEST_P(FullScreenKeys, ChangeNoSizeAndSaySo)
{
    const FullScreenKeyCase& c = GetParam();
    forms::testing::Harness pupil;
    balldrop::Form1 form;
    pupil.start(form);
    form.setZoom(c.before);
    pupil.focus(form.Command2);
    pupil.press("F11");
    pupil.settle();
    ASSERT_TRUE(form.fullScreen());
    const double shown = form.zoom();
    for (int k = 0; k < 3; ++k) pupil.press(c.key);
    EXPECT_EQ(form.zoom(), shown);
    EXPECT_EQ(form.notice(), "全画面では大きさは変わりません");
    pupil.press("F11");
    pupil.settle();
    EXPECT_EQ(form.zoom(), c.before) << "the window comes back at the size it had";
}

INSTANTIATE_TEST_SUITE_P(ZoomLesson, FullScreenKeys,
                         ::testing::Values(FullScreenKeyCase{"ctrl_plus", 1, "Ctrl++"},
                                           FullScreenKeyCase{"ctrl_plus_at_the_largest_that_fits", 2, "Ctrl++"},
                                           FullScreenKeyCase{"ctrl_minus", 1.5, "Ctrl+-"},
                                           FullScreenKeyCase{"ctrl_0", 1.5, "Ctrl+0"}),
                         [](const auto& info) { return info.param.name; });

// The teacher's menu and the desktop's save, print and message dialogs grow with the
// lesson, text and all, so that a projector shows them as large as the lesson.
TEST(ZoomLesson, TheMenuAndTheDialogsGrowWithTheLesson)
{
    forms::testing::Harness pupil;
    train::Form1 form;
    pupil.start(form);
    QWidget* window = form.native().widget;
    struct Seen {
        int text = 0;
        QSize size;
    };
    // Opens one of them, notes its text's height and its size, and closes it.
    auto dialog = [&](const std::function<void()>& open) {
        Seen seen;
        QTimer::singleShot(0, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown) return;
            seen = {QFontInfo(shown->font()).pixelSize(), shown->size()};
            shown->close();
        });
        open();
        return seen;
    };
    auto menu = [&] {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(600, 440), window->mapToGlobal(QPoint(600, 440)));
        QApplication::sendEvent(window->childAt(600, 440) ? window->childAt(600, 440) : window, &click);
        auto* shown = window->findChild<QMenu*>();
        if (!shown) return Seen{};
        const Seen seen{QFontInfo(shown->font()).pixelSize(), shown->sizeHint()};
        shown->close();
        pupil.settle();
        return seen;
    };
    forms::detail::DesktopDialogs desktop;
    QPrinter printer;
    const std::pair<const char*, std::function<Seen()>> opened[] = {
        {"menu", menu},
        {"save", [&] { return dialog([&] { desktop.savePath(window, QStringLiteral("/tmp/never.png")); }); }},
        {"print", [&] { return dialog([&] { desktop.setUpPrinter(window, printer); }); }},
        {"message",
         [&] { return dialog([&] { desktop.failed(window, QStringLiteral("保存できませんでした"), QStringLiteral("理由")); }); }},
    };
    for (const auto& [what, open] : opened) {
        form.setZoom(1);
        const Seen once = open();
        form.setZoom(2);
        const Seen twice = open();
        ASSERT_GT(once.text, 0) << what;
        EXPECT_NEAR(twice.text, 2 * once.text, 2) << what << ": its text";
        EXPECT_GT(twice.size.height(), 1.6 * once.size.height()) << what << ": its height";
    }
}

// The lengths of the dark runs along a column (or a row) of an image, between two
// places on it.
std::vector<int> darkRuns(const Image& image, bool column, int at, int from, int to)
{
    std::vector<int> runs;
    int run = 0;
    for (int k = from; k <= to; ++k) {
        const auto c = column ? image.at(at, k) : image.at(k, at);
        if (c.red() < 128 && c.green() < 128 && c.blue() < 128) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0) runs.push_back(run);
    return runs;
}

TEST(ZoomLesson, LinesOfOneWidthAreEquallyThickInFullScreen)
{
    forms::testing::Harness pupil;
    balldrop::Form1 form;
    pupil.start(form);
    pupil.click(form.Option1); // the ruler: an upright and 51 ticks, each a pixel wide
    form.setFullScreen(true);
    pupil.settle();
    const double f = form.zoom();
    ASSERT_NEAR(f, 1080.0 / 506, 1e-9) << "the full-screen factor of a 1920x1080 projector";
    const Image image = pupil.render(form);
    auto x = [&](double layout) { return form.originX() + static_cast<int>(std::lround(layout * f)); };
    auto y = [&](double layout) { return form.originY() + static_cast<int>(std::lround(layout * f)); };

    // Down a column through the ticks, which the ground line crosses too.
    std::vector<int> ticks = darkRuns(image, true, x(310), y(50), y(482));
    std::sort(ticks.begin(), ticks.end());
    std::vector<int> expected(51, 2);
    expected.push_back(4);
    EXPECT_EQ(ticks, expected) << "every tick two pixels thick: " << ::testing::PrintToString(ticks);
    EXPECT_EQ(darkRuns(image, false, y(64), x(320), x(350)), std::vector<int>{2}) << "and so is the upright";
    EXPECT_EQ(darkRuns(image, true, x(400), y(405), y(425)), std::vector<int>{4}) << "the ground line, two wide";
}

TEST(ZoomLesson, PicturesAreDrawnFromTheirSharperCopies)
{
    forms::testing::Harness pupil;
    balldrop::Form1 form;
    pupil.start(form);
    form.setZoom(2);
    const Image doubled = pupil.render(form.control<PictureBox>("Picture1"));
    form.resetZoom();
    const Image once = pupil.render(form.control<PictureBox>("Picture1"));
    // Enlarged pixels come in two-by-two blocks; a picture drawn at twice the
    // resolution does not.
    int blocksBroken = 0;
    for (int y = 0; y + 1 < doubled.height; y += 2)
        for (int x = 0; x + 1 < doubled.width; x += 2)
            blocksBroken += doubled.at(x, y) != doubled.at(x + 1, y) || doubled.at(x, y) != doubled.at(x, y + 1);
    EXPECT_GT(blocksBroken, 1000);
    EXPECT_EQ(doubled.width, once.width * 2);
}

TEST_F(Zoom, FullScreenFitsTheLayoutCentredInTheBackColour)
{
    QWidget* window = form->native().widget;
    form->setFullScreen(true);
    harness.settle();
    const QSize screen = window->size();
    ASSERT_GT(screen.width(), form->clientWidth());
    const double fit = std::min(screen.width() / 320.0, screen.height() / 360.0);
    EXPECT_NEAR(form->zoom(), fit, 1e-9);
    EXPECT_NEAR(form->originX(), (screen.width() - 320 * fit) / 2, 1);
    EXPECT_NEAR(form->originY(), (screen.height() - 360 * fit) / 2, 1);
    const QWidget* go = get<CommandButton>("Command1").native().widget;
    EXPECT_NEAR(go->x(), form->originX() + 10 * fit, 1);
    EXPECT_NEAR(go->y(), form->originY() + 60 * fit, 1);
    const Image image = render();
    EXPECT_EQ(image.at(1, 1), white);
    EXPECT_EQ(image.at(image.width - 2, image.height - 2), white);
    EXPECT_EQ(image.at(form->originX() + static_cast<int>(100 * fit), form->originY() + static_cast<int>(130 * fit)), blue);
    form->setZoom(1.5); // kept for later
    EXPECT_NEAR(form->zoom(), fit, 1e-9);
    form->setFullScreen(false);
    harness.settle();
    EXPECT_EQ(form->zoom(), 1.5);
    EXPECT_EQ(form->originX(), 0);
    EXPECT_EQ(window->width(), 480);
}

// The confirmation of a command is as large as the lesson around it.
TEST_F(Zoom, ANoticeGrowsWithTheWindow)
{
    QWidget* window = form->native().widget;
    auto shownHeight = [&] {
        form->copyPicture();
        const QWidget* notice = window->findChild<QWidget*>(QStringLiteral("notice"));
        return notice && notice->isVisible() ? notice->height() : 0;
    };
    const int once = shownHeight();
    ASSERT_GT(once, 0);
    form->setZoom(2);
    EXPECT_NEAR(shownHeight(), 2 * once, 3);
}

// The notice is found by its type: a label of the window's own that carries the same
// name is neither shown as the notice nor written over.
TEST_F(Zoom, ANoticeIsNotTakenForAnotherLabelOfItsName)
{
    QWidget* window = form->native().widget;
    auto* other = new QLabel(QStringLiteral("ほかのラベル"), window);
    other->setObjectName(QStringLiteral("notice"));
    other->show();
    EXPECT_EQ(form->notice(), "");
    form->copyPicture();
    EXPECT_EQ(form->notice(), "画面をコピーしました");
    EXPECT_EQ(other->text(), QStringLiteral("ほかのラベル"));
}

} // namespace
