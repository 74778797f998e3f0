// The graph paper and the time texts as a pupil reads them: every label centred on
// the line it names, and every time text whole in its box, measured at the pixels, at
// scale 1 and at twice the size.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "forms/testing.h"
#include "forms/text.h"
#include "train/form1.h"

namespace {

using forms::Color;
using forms::testing::Harness;
using forms::testing::Image;

bool ink(Color c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }
bool gridGreen(Color c) { return c.red() < 90 && c.green() > 90 && c.blue() < 90; }

// Runs of columns (or rows) that hold any pixel passing `test` within the band,
// separated by gaps of at least `gap`; each run given by its first and last index.
struct Span {
    int first, last;
    double centre() const { return (first + last) / 2.0; }
};

template <typename Test>
std::vector<Span> runs(const Image& image, bool columns, int from, int to, int bandFrom, int bandTo, int gap, Test test)
{
    std::vector<Span> found;
    int lastHit = -1000;
    for (int i = from; i <= to; ++i) {
        bool hit = false;
        for (int j = bandFrom; j <= bandTo && !hit; ++j) hit = test(columns ? image.at(i, j) : image.at(j, i));
        if (!hit) continue;
        if (i - lastHit > gap) found.push_back({i, i});
        else found.back().last = i;
        lastHit = i;
    }
    return found;
}

class Paper : public ::testing::TestWithParam<double> {
protected:
    Harness pupil;
    std::unique_ptr<train::Form1> form = std::make_unique<train::Form1>();
    double scale = GetParam();

    void SetUp() override
    {
        pupil.start(*form);
        if (scale != 1) form->setZoom(scale);
    }
    // gamen's drawing area, its 2-pixel border left out, in layout pixels times the scale.
    Image paper() { return pupil.render(form->gamen); }
    int at(double layout) const { return static_cast<int>(std::lround((layout + 2) * scale)); }
};

TEST_P(Paper, TimeLabelsStandCentredUnderTheirLines)
{
    const Image image = paper();
    // The labelled lines, where they cross the middle of the paper.
    const auto lines = runs(image, true, at(80), at(220), at(190), at(190), 2, gridGreen);
    // The labels' ink, from "20" to "80", below the axis; "(秒)" lies beyond 220.
    const auto labels = runs(image, true, at(75), at(222), at(308), at(324), static_cast<int>(3 * scale), ink);
    ASSERT_EQ(labels.size(), 4u);
    const double layoutLines[] = {90, 130, 170, 210};
    for (size_t k = 0; k < 4; ++k) {
        const Span* line = nullptr;
        for (const Span& r : lines)
            if (std::abs(r.centre() - at(layoutLines[k])) <= 3 * scale) line = &r;
        ASSERT_NE(line, nullptr) << layoutLines[k];
        EXPECT_LE(std::abs(labels[k].centre() - line->centre()), scale)
            << "label " << (k + 1) * 20 << " from " << labels[k].first << " to " << labels[k].last << ", its line at "
            << line->centre();
    }
}

// A distance label's top is fixed five pixels above its line, so its ink sits where the
// font puts digits below that top: level with the line to within a pixel and a half.
// Each label ends clear of the line it names, which starts at x = 45.
TEST_P(Paper, DistanceLabelsStandLevelWithTheirLinesAndClearOfThem)
{
    const Image image = paper();
    // The labelled lines where they leave the labels behind, and the labels' ink to
    // the left of the distance axis; "(ｍ)" stands above 50.
    const auto lines = runs(image, false, at(50), at(270), at(47), at(47), 2, gridGreen);
    const auto labels = runs(image, false, at(50), at(270), at(10), at(44), static_cast<int>(3 * scale), ink);
    ASSERT_EQ(labels.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        const double layoutLine = 60 + 40 * k; // 600 at the top
        const Span* line = nullptr;
        for (const Span& r : lines)
            if (std::abs(r.centre() - at(layoutLine)) <= 3 * scale) line = &r;
        ASSERT_NE(line, nullptr) << layoutLine;
        EXPECT_LE(std::abs(labels[k].centre() - line->centre()), 1.5 * scale)
            << "label " << 600 - 100 * k << " from row " << labels[k].first << " to " << labels[k].last << ", its line at "
            << line->centre();
        const auto ends = runs(image, true, at(0), at(60), labels[k].first, labels[k].last, static_cast<int>(6 * scale), ink);
        ASSERT_FALSE(ends.empty());
        EXPECT_LT(ends.front().last, at(45)) << "label " << 600 - 100 * k << " runs into its line";
    }
}

// The ink of a text box's text: the columns holding dark pixels, left of the first to
// right of the last; the sunken border is grey, not ink.
Span inkOf(const Image& image)
{
    const auto found = runs(image, true, 0, image.width - 1, 0, image.height - 1, image.width, ink);
    return found.empty() ? Span{-1, -1} : found.front();
}

// Each text whole: as wide in its box as in a box far wider than it, and clear of
// the box's edge.
void expectWhole(Harness& pupil, forms::TextBox& box, const std::string& text, double scale)
{
    const forms::Single left = box.left(), top = box.top(), width = box.width(), height = box.height();
    box.setText(text);
    box.move(left, top, width + 200, height);
    const Span wide = inkOf(pupil.render(box));
    box.move(left, top, width, height);
    const Image image = pupil.render(box);
    const Span shown = inkOf(image);
    EXPECT_EQ(shown.last - shown.first, wide.last - wide.first) << "\"" << text << "\" is cut off in " << box.name();
    EXPECT_GE(shown.first, 2 * scale) << "\"" << text << "\" runs into the border of " << box.name();
}

TEST_P(Paper, EveryTimeTextShowsWholeInBothTimeBoxes)
{
    for (int step = -40; step <= 120; ++step) {
        std::string text = forms::Str(step / 2.0);
        if (text.find('.') == std::string::npos) text += ".0";
        expectWhole(pupil, form->Text2, text, scale);
    }
    expectWhole(pupil, form->Text1, " 60.0", scale);
}

INSTANTIATE_TEST_SUITE_P(Scales, Paper, ::testing::Values(1.0, 2.0));

} // namespace
