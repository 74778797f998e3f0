// What a screen reader is told of the motion-graph window beyond its captions.
#include "train/reader.h"

#include "train/layout.h"

namespace train {

using namespace forms;

namespace {

// The track and the graph share one scale: 40 pixels to 100 metres, up from the start
// line, where the objects' tops stand at 368 and the graph's time axis lies at 300.
constexpr double metresFromStart(Single, Single top) { return (368 - top) * 2.5; }
constexpr ReaderPlace fromStart{.metres = metresFromStart, .ahead = "スタートから ", .behind = "スタートの手前 "};

// clang-format off
constexpr ReaderRow rows[] = {
//   control      name         place
    {"gamen",     "グラフ"},
    {"Command8",  "列車・自動車 手動"},    // the caption has no blank before its mode
    {"Shape1(0)", "列車",       {}, fromStart},
    {"Shape1(1)", "ランナー",   {}, fromStart},
    {"Shape1(2)", "自動車",     {}, fromStart},
};
// clang-format on

constexpr std::string_view quiet[] = {"Text1", "Text2"};

constexpr std::string_view runSay = "走行が終わりました";
constexpr ReaderEnd ends[] = {
    {"Command1", runSay}, {"Command4", runSay}, {"Command2", runSay},
    {"Command5", runSay}, {"Command7", runSay}, {"Command8", runSay},
};

// Time along the graph from x = 50 at 2 pixels a second, distance up from y = 300.
constexpr ReaderGraph graph{.control = "gamen", .originX = 50, .originY = 300, .secondsPerUnit = 0.5, .metresPerUnit = 2.5};

constexpr ReaderGuide readers{
    .rows = rows,
    .clock = "Text1",
    .quiet = quiet,
    .graph = graph,
    .next = "Command6",
    .waiting = "次を押すと進みます",
    .ends = ends,
};

static_assert(guideFitsRows(readers, layout::rows),
              "the reader guide names a control the layout does not have, or one of another kind");

} // namespace

const ReaderGuide& readerGuide() { return readers; }

} // namespace train
