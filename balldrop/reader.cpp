// What a screen reader is told of the free-fall window beyond its captions.
#include "balldrop/reader.h"

#include "balldrop/layout.h"

namespace balldrop {

using namespace forms;

namespace {

// How far the ball has fallen: its top below its place at rest, 25 twips to the metre.
constexpr double metresFallen(Single, Single top) { return (top - 660) / 25.0; }

// clang-format off
constexpr ReaderRow rows[] = {
//   control      name            place: metres, said before the metres
    {"Picture1",  "斜塔の絵"},
    {"Picture2",  "観察する人の絵"},
    {"Shape1(0)", "ボール",         {},          {.metres = metresFallen, .ahead = "落ちた距離 "}},
};
constexpr ReaderEnd ends[] = {
    {"Timer1", "落下が終わりました"},
};
// clang-format on

// The seconds label counts the whole seconds of the fall; the printed lines are the
// fall's data.
constexpr ReaderGuide readers{.rows = rows, .clock = "Label1", .ends = ends, .resultsPrinted = true};

static_assert(guideFitsRows(readers, layout::rows),
              "the reader guide names a control the layout does not have, or one of another kind");

} // namespace

const ReaderGuide& readerGuide() { return readers; }

} // namespace balldrop
