// What a screen reader is told of the free-fall window beyond its captions.
#include "balldrop/reader.h"

#include "balldrop/layout.h"

namespace balldrop {

using namespace forms;

namespace {

// clang-format off
constexpr ReaderRow rows[] = {
//   control      name        description        place: top at rest, metres a twip (25 twips to the metre), said before the metres
    {"Picture1",  "斜塔の絵",   "斜塔の絵"},
    {"Picture2",  "観察する人の絵", "観察する人の絵"},
    {"Shape1(0)", "ボール",     {},                {.zeroTop = 660, .metresPerUnit = 1.0 / 25, .ahead = "落ちた距離 "}},
};
constexpr ReaderEnd ends[] = {
    {"Timer1", "落下が終わりました"},
};
// clang-format on

// The seconds label counts the whole seconds of the fall.
constexpr ReaderGuide readers{.rows = rows, .clock = "Label1", .ends = ends};

// Every control the guide names is a row of the layout, checked as the lesson builds.
consteval bool inLayout(std::string_view name)
{
    for (const Row& row : layout::rows)
        if (row.name == name) return true;
    return false;
}
consteval bool namesRows(const ReaderGuide& guide)
{
    for (const ReaderRow& row : guide.rows)
        if (!inLayout(row.control)) return false;
    for (const ReaderEnd& end : guide.ends)
        if (!inLayout(end.control)) return false;
    for (std::string_view name : guide.quiet)
        if (!inLayout(name)) return false;
    for (std::string_view name : {guide.clock, guide.graph.control, guide.next})
        if (!name.empty() && !inLayout(name)) return false;
    return true;
}
static_assert(namesRows(readers), "the reader guide names a control the layout does not have");

} // namespace

const ReaderGuide& readerGuide() { return readers; }

} // namespace balldrop
