// Real mouse and key events, so that the widgets decide for themselves. A click
// anywhere in the layout's rectangle of an option button or a check box counts, as a
// pupil expects from what the window shows: the rectangles are much wider than the
// circle or box and caption inside them. What a pupil types into an editable list is
// exactly what the list then holds.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

#include "forms/checkbox.h"
#include "forms/combobox.h"
#include "forms/form.h"
#include "forms/optionbutton.h"
#include "forms/qt/native.h"
#include "forms/testing.h"

namespace {

using namespace forms;

constexpr FormRow window{
    .caption = "input test", .back = 0x00FFFFFF, .clientWidth = 300, .clientHeight = 150, .scaleMode = ScaleMode::Pixels};

// clang-format off
constexpr Row rows[] = {
//   name        kind                 in       left top width height caption  colours font         further
    {"Option1",  Kind::OptionButton,  "Form1",   10, 10,  200,  30,  "One",   {},     regular(12), {.selected = true}},
    {"Option2",  Kind::OptionButton,  "Form1",   10, 45,  200,  30,  "Two",   {},     regular(12), {}},
    {"Check1",   Kind::CheckBox,      "Form1",   10, 80,  200,  30,  "Tick",  {},     regular(12), {}},
    {"Combo1",   Kind::ComboBox,      "Form1",   10, 115,  41,  21,  "",      {},     regular(9.75), {.comboStyle = ComboStyle::DropDownCombo, .text = "20", .items = "01|05|10|20|40"}},
};
// clang-format on

class Input : public ::testing::Test {
protected:
    forms::testing::Harness harness;
    std::unique_ptr<Form> form = std::make_unique<Form>(window, rows, std::span<const std::string_view>{});
    void SetUp() override { harness.start(*form); }

    // A press and release of the left button at (x, y) of the control's own rectangle.
    void clickAt(Windowed& control, int x, int y)
    {
        QWidget* widget = control.native().widget;
        const QPointF local(x, y), global = widget->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
        harness.settle();
    }

    // Clears the list's text and types `keys` into it, one key event a character, as
    // the keyboard sends them.
    void typeInto(ComboBox& list, const QString& keys)
    {
        auto* edit = static_cast<QComboBox*>(list.native().widget.data())->lineEdit();
        edit->setFocus();
        edit->selectAll();
        for (const QChar c : keys) {
            QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &down);
            QCoreApplication::sendEvent(edit, &up);
        }
        harness.settle();
    }
};

struct Point {
    const char* where;
    int x, y;
};
constexpr Point points[] = {{"right end", 195, 15}, {"bottom-right corner", 199, 29}, {"top-left corner", 0, 0}};

TEST_F(Input, AnOptionIsChosenFromAnywhereInItsRectangle)
{
    auto& one = form->control<OptionButton>("Option1");
    auto& two = form->control<OptionButton>("Option2");
    for (const Point& p : points) {
        clickAt(two, p.x, p.y);
        EXPECT_EQ(two.value(), True) << p.where;
        clickAt(one, p.x, p.y);
        EXPECT_EQ(one.value(), True) << p.where;
    }
}

TEST_F(Input, ACheckBoxIsTickedFromAnywhereInItsRectangle)
{
    auto& box = form->control<CheckBox>("Check1");
    for (const Point& p : points) {
        clickAt(box, p.x, p.y);
        EXPECT_EQ(box.value(), 1) << p.where;
        clickAt(box, p.x, p.y);
        EXPECT_EQ(box.value(), 0) << p.where;
    }
}

// Typed texts that begin an entry of the list ("1" of "10", "0" of "01"), a full-width
// digit, and a text no entry begins with.
TEST_F(Input, AnEditableListHoldsExactlyWhatIsTyped)
{
    auto& list = form->control<ComboBox>("Combo1");
    for (const char* typed : {"1", "4", "0", "１", "0 ", "7"}) {
        typeInto(list, QString::fromUtf8(typed));
        EXPECT_EQ(list.text(), typed);
    }
    list.pick(2);
    EXPECT_EQ(list.text(), "10") << "an entry picked from the list";
}

} // namespace
