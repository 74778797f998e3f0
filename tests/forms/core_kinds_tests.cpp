// Text boxes, lists, labels, lines and shapes on the core with the headless backend:
// what they hold, what their parts are told to show, what the pupil's typing leaves,
// and what a change asks its container to repaint, with no window.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "forms/combobox.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/line.h"
#include "forms/shape.h"
#include "forms/testing.h"
#include "forms/testing/headless/texts.h"
#include "forms/textbox.h"

namespace {

using namespace forms;
using headless::partOf;

constexpr Row timeBox{"Text1", Kind::TextBox, "Form1", 100, 115, 89, 21, "", {}, regular(12), {.text = " 10.0"}};

// A step of the program or the pupil, and what the box holds and its part shows after it.
struct TextStep {
    const char* what;
    bool byPupil;
    const char* text;
    int showings; // the times the part has been told a text, counted from the start
};

TEST(CoreTextBox, ShowsEachNewTextOnceAndKeepsWhatThePupilTypes)
{
    const TextStep steps[] = {
        {"the program sets a text", false, "0.0", 1},
        {"the program sets the same text again", false, "0.0", 1},
        {"the pupil types", true, "12.5", 1},
        {"the program sets what the pupil typed", false, "12.5", 1},
        {"the program sets another text", false, "3.0", 2},
        {"the pupil empties the box", true, "", 2},
        {"the program sets a text again", false, "3.0", 3},
    };
    TextBox box(nullptr, timeBox);
    EXPECT_EQ(box.text(), " 10.0");
    EXPECT_EQ(partOf(box).shown(), " 10.0") << "the part starts with the row's text";
    for (const TextStep& s : steps) {
        if (s.byPupil) partOf(box).type(s.text);
        else box.setText(s.text);
        EXPECT_EQ(box.text(), s.text) << s.what;
        EXPECT_EQ(partOf(box).shown(), s.text) << s.what;
        EXPECT_EQ(partOf(box).showings(), s.showings) << s.what;
    }
}

constexpr Row speedList{"Combo1",
                        Kind::ComboBox,
                        "Form1",
                        96,
                        424,
                        41,
                        21,
                        "",
                        {},
                        regular(9.75),
                        {.comboStyle = ComboStyle::DropDownCombo, .text = "20", .items = "01|05|10|20|40"}};
constexpr Row fixedList{"Combo2",
                        Kind::ComboBox,
                        "Form1",
                        96,
                        450,
                        41,
                        21,
                        "",
                        {},
                        regular(9.75),
                        {.comboStyle = ComboStyle::DropDownList, .text = "10", .items = "01|05|10|20|40"}};

enum class Act { Set, Pick, Type, Choose };

struct ListStep {
    const char* what;
    Act act;
    const char* text; // set or typed
    int index;        // picked by the program or chosen by the pupil
    const char* holds;
    int picked;   // as the part shows it
    int showings; // the times the part has been told a text or a pick since the start
};

struct ListCase {
    const char* name;
    const Row& row;
    const char* starts;
    int startsPicked;
    std::vector<ListStep> steps;
};

TEST(CoreComboBox, HoldsThePickOrTheTypedTextAndShowsOnlyChanges)
{
    const ListCase cases[] = {
        {"a list whose text is typed",
         speedList,
         "20",
         -1,
         {
             {"the program picks an entry", Act::Pick, "", 2, "10", 2, 1},
             {"the program picks it again", Act::Pick, "", 2, "10", 2, 1},
             {"the pupil types", Act::Type, "1", 0, "1", 2, 1},
             {"the program sets what was typed", Act::Set, "1", 0, "1", 2, 1},
             {"the program picks the same entry over the typing", Act::Pick, "", 2, "10", 2, 2},
             {"the program sets a text of no entry", Act::Set, "7", 0, "7", 2, 3},
             {"the program picks past the end", Act::Pick, "", 5, "", -1, 4},
             {"the program picks none again", Act::Pick, "", -1, "", -1, 4},
             {"the pupil chooses from the list", Act::Choose, "", 4, "40", 4, 4},
         }},
        {"a list whose text is only picked",
         fixedList,
         "10",
         2,
         {
             {"the program sets a text of no entry", Act::Set, "7", 0, "10", 2, 0},
             {"the program sets an entry's text", Act::Set, "40", 0, "40", 4, 1},
             {"the pupil chooses from the list", Act::Choose, "", 0, "01", 0, 1},
         }},
    };
    for (const ListCase& c : cases) {
        ComboBox box(nullptr, c.row);
        auto& part = partOf(box);
        EXPECT_EQ(box.list(), (std::vector<std::string>{"01", "05", "10", "20", "40"})) << c.name;
        EXPECT_EQ(box.text(), c.starts) << c.name;
        EXPECT_EQ(part.picked(), c.startsPicked) << c.name;
        const int before = part.showings();
        for (const ListStep& s : c.steps) {
            switch (s.act) {
            case Act::Set: box.setText(s.text); break;
            case Act::Pick: box.pick(s.index); break;
            case Act::Type: part.type(s.text); break;
            case Act::Choose: part.choose(s.index); break;
            }
            const std::string where = std::string(c.name) + ": " + s.what;
            EXPECT_EQ(box.text(), s.holds) << where;
            EXPECT_EQ(part.shown(), s.holds) << where;
            EXPECT_EQ(part.picked(), s.picked) << where;
            EXPECT_EQ(part.showings() - before, s.showings) << where;
        }
    }
}

std::array<int, 4> edges(const detail::PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// The headless part measures half a 16-pixel em for ASCII, a whole one for the rest.
constexpr Row fittedLabel{"Label1", Kind::Label, "Form1", 12, 10, 90, 20, "○秒", {}, regular(12), {.autoSize = true}};
constexpr Row fixedLabel{"Label2", Kind::Label, "Form1", 12, 40, 90, 20, "○秒", {}, regular(12), {}};

TEST(CoreLabel, ALabelThatFitsItsCaptionTakesItsMeasureAndItsStandInFollows)
{
    struct Fit {
        const char* caption;
        int width, height;
    };
    const Fit fits[] = {{" 7秒", 32, 20}, {"10.5", 32, 20}, {"時　　間", 64, 20}, {"", 0, 20}, {"○秒", 32, 20}};
    Label fitted(nullptr, fittedLabel);
    Label fixed(nullptr, fixedLabel);
    const detail::PixelRect fixedBox = fixed.pixelRect();
    for (const Fit& f : fits) {
        fitted.setCaption(f.caption);
        fixed.setCaption(f.caption);
        EXPECT_EQ(fitted.pixelRect().w, f.width) << f.caption;
        EXPECT_EQ(fitted.pixelRect().h, f.height) << f.caption;
        EXPECT_EQ(edges(partOf(fitted).place()), edges(fitted.pixelRect())) << f.caption;
        EXPECT_EQ(edges(fixed.pixelRect()), edges(fixedBox)) << "a label that does not fit keeps its box: " << f.caption;
    }
}

TEST(CoreLabel, ReadersHearEachNewCaptionWhatItNamesAndNothingOfAHiddenOne)
{
    Label label(nullptr, fittedLabel);
    TextBox box(nullptr, timeBox);
    auto& part = partOf(label);
    EXPECT_EQ(part.accessibleName(), "○秒");
    EXPECT_TRUE(part.shown());
    const int named = part.namings();
    label.setCaption("○秒");
    EXPECT_EQ(part.namings(), named) << "the same caption again is no news";
    label.setCaption(" 1秒");
    EXPECT_EQ(part.accessibleName(), " 1秒");
    EXPECT_EQ(part.namings(), named + 1);

    label.names(box);
    EXPECT_EQ(part.named(), &box);
    label.setVisible(false);
    EXPECT_FALSE(part.shown());

    // A loaded copy starts hidden, with the caption the original has now.
    label.setVisible(true);
    const auto copy = label.copyAs("Label1(1)");
    const auto& loaded = partOf(static_cast<const Label&>(*copy));
    EXPECT_FALSE(loaded.shown());
    EXPECT_EQ(loaded.accessibleName(), " 1秒");
}

// A label in a window: its stand-in joins where the label is on the screen, follows
// the window's zoom, and a loaded copy's starts hidden at the original's place.
constexpr FormRow labelWindow{.caption = "labels", .clientWidth = 300, .clientHeight = 200, .scaleMode = ScaleMode::Pixels};
constexpr Row labelRows[] = {
    {"Label1(0)", Kind::Label, "Form1", 12, 10, 90, 20, "○秒", {}, regular(12), {.autoSize = true}},
};

TEST(CoreLabel, ItsStandInStandsWhereTheWindowShowsTheLabelAtEveryZoom)
{
    forms::testing::Harness harness;
    Form form{labelWindow, labelRows, {}};
    auto& label = form.control<Label>("Label1(0)");
    EXPECT_EQ(edges(partOf(label).place()), (std::array<int, 4>{12, 10, 32, 20}));
    form.setZoom(2);
    EXPECT_EQ(edges(partOf(label).place()), (std::array<int, 4>{24, 20, 64, 40}));
    auto& copy = static_cast<Label&>(form.adoptLoaded(label.copyAs("Label1(1)"), label));
    EXPECT_FALSE(partOf(copy).shown());
    EXPECT_EQ(edges(partOf(copy).place()), edges(partOf(label).place()));
}

// A container in pixels that keeps every area it is asked to repaint.
class Repaints final : public Container {
public:
    static constexpr Row row{"Picture1", Kind::PictureBox, "", 0, 0, 320, 240, "", {}, defaultFont, {}};
    Repaints() : Container(nullptr, row) {}
    std::unique_ptr<Control> copyAs(const std::string&) const override { return nullptr; }
    void repaint(const detail::PixelRect& area) override { asked.push_back(edges(area)); }
    std::vector<std::array<int, 4>> asked;
};

//                                                      x1   y1   x2   y2
constexpr Row levelLine{"Line1", Kind::Line, "Picture1", 10, 140, 140, 140, "", {}, defaultFont, {.borderWidth = 3}};
constexpr Row square{"Shape1", Kind::Shape, "Picture1", 20, 120, 40, 40, "", {}, defaultFont, {}};

// Each change repaints where the figure was and where it is now, united; one that
// changes nothing repaints nothing. A 3-pixel line covers 3 pixels around its ends:
// half its width, and one more for an end that lies anywhere in its pixel.
TEST(CoreFigures, AChangeRepaintsWhereTheFigureWasAndIsAndNoMore)
{
    struct Change {
        const char* what;
        std::function<void(Line&, Shape&)> make;
        std::vector<std::array<int, 4>> repainted;
    };
    const Change changes[] = {
        {"a line's end set where it is", [](Line& l, Shape&) { l.setY2(140); }, {}},
        {"a line's end moved down", [](Line& l, Shape&) { l.setY2(200); }, {{7, 137, 137, 67}}},
        {"a line moved away whole",
         [](Line& l, Shape&) {
             l.setX1(200);
             l.setY1(10);
         },
         {{7, 137, 197, 67}, {137, 7, 67, 197}}},
        {"a shape's colour set as it is", [](Line&, Shape& s) { s.setBackColor(SystemColor::WindowBackground); }, {}},
        {"a shape's colour changed", [](Line&, Shape& s) { s.setBackColor(Color(0x0000FF)); }, {{20, 120, 40, 40}}},
        {"a shape moved", [](Line&, Shape& s) { s.move(50, 100, 40, 40); }, {{20, 100, 70, 60}}},
        {"a shape hidden", [](Line&, Shape& s) { s.setVisible(false); }, {{50, 100, 40, 40}}},
    };
    Repaints container;
    Line line(&container, levelLine);
    Shape shape(&container, square);
    container.adopt(&line);
    container.adopt(&shape);
    for (const Change& c : changes) {
        container.asked.clear();
        c.make(line, shape);
        EXPECT_EQ(container.asked, c.repainted) << c.what;
    }
    EXPECT_EQ(line.x1(), 200);
    EXPECT_EQ(line.y2(), 200);
}

} // namespace
