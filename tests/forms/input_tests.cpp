// Real mouse and key events, so that the widgets decide for themselves. A click
// anywhere in the layout's rectangle of an option button or a check box counts, as a
// pupil expects from what the window shows: the rectangles are much wider than the
// circle or box and caption inside them. What a pupil types into an editable list is
// exactly what the list then holds.
#include <gtest/gtest.h>

#include <QAccessible>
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
#include "forms/textbox.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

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
    {"Text1",    Kind::TextBox,       "Form1",  100, 115,  89,  21,  "",      {},     regular(12),   {.alignment = Alignment::Right, .text = " 10.0"}},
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
        typeInto(static_cast<QComboBox*>(list.native().widget.data())->lineEdit(), keys);
    }
    void typeInto(QLineEdit* edit, const QString& keys)
    {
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

// The core keeps the box's text: keys, and a screen reader setting the value, must
// reach what the program reads, and the program's text what the box shows.
TEST_F(Input, WhatIsTypedIntoATextBoxIsWhatTheProgramReads)
{
    auto& box = form->control<TextBox>("Text1");
    auto* edit = static_cast<QLineEdit*>(box.native().widget.data());
    typeInto(edit, QStringLiteral("12.5"));
    EXPECT_EQ(box.text(), "12.5");
    QAccessible::queryAccessibleInterface(edit)->editableTextInterface()->replaceText(0, 4, QStringLiteral("3"));
    EXPECT_EQ(box.text(), "3") << "a screen reader's edit";
    box.setText("12.5");
    EXPECT_EQ(edit->text(), "12.5");
}

// A screen reader asks a single-line field for the word or sentence at its caret, at
// its end, at a leading blank. Qt 6.4's own answer to several of these never came and
// held the lesson at full load: a query still unanswered after a generous while ends
// the test, naming it.
TEST_F(Input, TextFieldsAnswerEveryTextQueryOfAReader)
{
    struct Query {
        const char* field;
        const char* text;
    };
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::atomic<const char*> asking{""};
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!done.wait_for(lock, std::chrono::seconds(30), [&] { return finished; })) {
            std::fprintf(stderr, "a text query never returned: %s\n", asking.load());
            std::_Exit(1);
        }
    });
    QLineEdit* list = static_cast<QComboBox*>(form->control<ComboBox>("Combo1").native().widget.data())->lineEdit();
    QLineEdit* box = static_cast<QLineEdit*>(form->control<TextBox>("Text1").native().widget.data());
    for (const Query& q :
         {Query{"time box", " 10.0"}, {"time box", "12.5"}, {"time box", ""}, {"speed list", "20"}, {"speed list", "ab cd "}}) {
        QLineEdit* edit = q.field[0] == 't' ? box : list;
        edit->setText(QString::fromUtf8(q.text));
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
        ASSERT_NE(text, nullptr) << q.field;
        const int size = static_cast<int>(edit->text().size());
        for (int offset = -2; offset <= size + 1; ++offset)
            for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                  QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
                int start = 0, end = 0;
                asking = q.text;
                const QString at = text->textAtOffset(offset, boundary, &start, &end);
                // What is answered is a piece of the text, where the text has it.
                if (start >= 0) {
                    EXPECT_EQ(at, edit->text().mid(start, end - start)) << q.field << " at " << offset;
                }
                text->textBeforeOffset(offset, boundary, &start, &end);
                text->textAfterOffset(offset, boundary, &start, &end);
            }
        // The word at the caret at the end of the text, which hung, is the last word.
        edit->setCursorPosition(size);
        int start = 0, end = 0;
        if (size > 0 && edit->text().back().isDigit()) {
            EXPECT_EQ(text->textAtOffset(-2, QAccessible::WordBoundary, &start, &end).back(), edit->text().back()) << q.text;
        }
    }
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_one();
    watchdog.join();
}

} // namespace
