// Built by the layout-names tests, never linked: once as it stands, which must build,
// and once for each LOOKUP below, which must stop the build at the check that names
// its fault. The build that succeeds shows that each failure is the check's own.
#include <string_view>

#include "forms/laidout.h"
#include "forms/line.h"
#include "forms/shape.h"

namespace {

using namespace forms;

// clang-format off
constexpr Row rows[] = {
    {"Frame1",   Kind::Frame, "Form1",  0, 0, 90, 90, "", {}, defaultFont, {}},
    {"Shape1",   Kind::Shape, "Frame1", 0, 0, 10, 10, "", {}, defaultFont, {}},
    {"Line1(0)", Kind::Line,  "Form1",  0, 0, 10, 10, "", {}, defaultFont, {}},
#ifdef ROW_IN_NO_CONTAINER
    {"Shape2",   Kind::Shape, "Frame2", 0, 0, 10, 10, "", {}, defaultFont, {}},
#endif
#ifdef TWO_ROWS_OF_ONE_NAME
    {"Shape1",   Kind::Shape, "Form1",  0, 0, 10, 10, "", {}, defaultFont, {}},
#endif
};
// clang-format on

#ifdef STACKING_NAMES_A_FRAME
constexpr std::string_view stacking[] = {"Frame1"};
#elif defined(STACKING_EMPTY)
constexpr std::string_view stacking[] = {};
#else
constexpr std::string_view stacking[] = {"Line1(0)", "Shape1"};
#endif

constexpr FormRow window{.caption = "names"};

class Window : public LaidOut<window, rows, stacking> {
public:
    Window() : shape(control<Shape>("Shape1")), lines(array<Line>("Line1"))
    {
#ifdef LOOKUP
        LOOKUP;
#endif
    }
    Shape& shape;
    ControlArray<Line> lines;
};

} // namespace

void build() { Window window; }
