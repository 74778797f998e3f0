// The drawing a surface keeps as operations: one entry for an operation drawn again
// exactly over itself, so that the list stays bounded however long a lesson runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/core/drawing.h"

namespace {

using forms::Color;
using forms::detail::DrawOp;

// Red sits in the low byte of a Color and green in the next one, so 0x0000FF is red.
constexpr Color black = 0x000000, red = 0x0000FF, green = 0x00FF00;

DrawOp text(std::string s, double x, double y, Color pen = black)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.a = {x, y};
    op.text = std::move(s);
    op.pen = pen;
    return op;
}
// Sets no kind, so the tests count on a fresh DrawOp being a line.
DrawOp line(double x1, double y1, double x2, double y2, int width = 1, Color pen = black)
{
    DrawOp op;
    op.a = {x1, y1};
    op.b = {x2, y2};
    op.width = width;
    op.pen = pen;
    return op;
}
// The radius is fixed at 1, so two circles at one centre can differ only in fill and pen.
DrawOp circle(double x, double y, bool filled, Color pen = black)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Circle;
    op.a = {x, y};
    op.radius = 1;
    op.filled = filled;
    op.pen = pen;
    return op;
}

DrawOp bolded(DrawOp op)
{
    op.font.bold = true;
    return op;
}

// Texts as themselves, lines as "line" and the y of their end, in the order painted.
std::vector<std::string> drawn(const forms::detail::DrawOpList& list)
{
    std::vector<std::string> out;
    list.forEach([&](const DrawOp& op) {
        out.push_back(op.kind == DrawOp::Kind::Text ? op.text : "line " + std::to_string(static_cast<int>(op.b.y)));
    });
    return out;
}

TEST(DrawOpList, OnlyAnOperationThatCoversAnEarlierOneExactlyReplacesIt)
{
    // kept is the list's size after both adds: 1 when the later operation replaces the earlier, 2
    // when both must stay. The cover has to be exact: a wider line hides a thinner one yet does
    // not replace it. A filled circle replaces an open one, while an open circle would leave the
    // earlier filling in sight.
    struct Case {
        const char* what;
        DrawOp earlier, later;
        std::size_t kept;
    } cases[] = {
        {"the same text at the same place, in another colour", text("0秒0ｍ", 5, 7), text("0秒0ｍ", 5, 7, red), 1},
        {"the same text a pixel lower", text("0秒0ｍ", 5, 7), text("0秒0ｍ", 5, 8), 2},
        {"another text at the same place", text("1秒5ｍ", 5, 7), text("1秒", 5, 7), 2},
        {"the same line in another colour", line(1, 2, 30, 2), line(1, 2, 30, 2, 1, green), 1},
        {"a wider line over a thinner one", line(1, 2, 30, 2), line(1, 2, 30, 2, 3), 2},
        {"a line from the same start elsewhere", line(1, 2, 30, 2), line(1, 2, 30, 9), 2},
        {"a filled circle over an open one", circle(4, 4, false), circle(4, 4, true), 1},
        {"an open circle over a filled one", circle(4, 4, true), circle(4, 4, false), 2},
        {"the same text in bold", text("0秒0ｍ", 5, 7), bolded(text("0秒0ｍ", 5, 7)), 2},
        {"a line where a text was", text("0秒0ｍ", 5, 7), line(5, 7, 5, 7), 2},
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
    EXPECT_EQ(drawn(list).back(), "line 9") << "the latest stays on top through the dropping of covered entries";
}

TEST(DrawOpList, AnOperationDrawnAgainComesOnTopOfThoseDrawnSince)
{
    forms::detail::DrawOpList list;
    list.add(text("一", 10, 20));
    list.add(line(0, 0, 30, 30));
    list.add(text("二", 10, 40));
    // Differs from the first text in its pen alone, so the first entry goes and this one joins at
    // the end. Left in the old place, it would be painted below the line and the second text.
    list.add(text("一", 10, 20, red));
    EXPECT_EQ(drawn(list), (std::vector<std::string>{"line 30", "二", "一"}));
    list.clear();
    EXPECT_EQ(list.size(), 0u);
    // This text was in the list before clear(), and must now be kept as a new entry.
    list.add(text("一", 10, 20));
    EXPECT_EQ(drawn(list), std::vector<std::string>{"一"});
}

} // namespace
