// The teacher's commands as a teacher meets them: the keys wherever the focus is, the
// context menu, the badge, and the pupils' clicks held back while the lesson is paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "balldrop/form1.h"
#include "every_lesson.h"
#include "forms/core/commands.h"
#include "forms/qt/dialogs.h"
#include "forms/qt/native.h"
#include "forms/qt/pace_badge.h"
#include "forms/qt/window_picture.h"
#include "tests/teacher/paced_lesson.h"
#include "train/form1.h"

namespace {

using forms::detail::Speed;
using forms::testing::Image;
using teacher_tests::PacedLesson;

struct KeyCase {
    std::string name;
    bool inSpeedList; // the focus in the speed list, else on "初期画面"
    std::vector<std::string> keys;
    bool paused;
    Speed speed;
    std::string speedText;
    double zoom = 1;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, ActWhereverTheFocusIsUnlessTextIsBeingTyped)
{
    const KeyCase& c = GetParam();
    PacedLesson<train::Form1> lesson;
    if (c.inSpeedList) lesson.pupil.focus(lesson.form->Combo1);
    else lesson.pupil.focus(lesson.form->Command3);
    for (const std::string& key : c.keys) lesson.pupil.press(key);
    EXPECT_EQ(lesson.pace->paused(), c.paused);
    EXPECT_EQ(lesson.pace->speed(), c.speed);
    EXPECT_EQ(lesson.form->Combo1.text(), c.speedText);
    EXPECT_EQ(lesson.form->zoom(), c.zoom);
}

INSTANTIATE_TEST_SUITE_P(
    Teacher, Keys,
    // clang-format off
    ::testing::Values(KeyCase{"p_pauses", false, {"P"}, true, Speed::Full, "20"},
                      KeyCase{"p_again_resumes", false, {"P", "P"}, false, Speed::Full, "20"},
                      KeyCase{"shifted_p_pauses_too", false, {"Shift+P"}, true, Speed::Full, "20"},
                      KeyCase{"pause_key_pauses", false, {"Pause"}, true, Speed::Full, "20"},
                      KeyCase{"s_goes_half_quarter_and_back", false, {"S", "S", "S"}, false, Speed::Full, "20"},
                      KeyCase{"s_twice_is_a_quarter", false, {"S", "S"}, false, Speed::Quarter, "20"},
                      KeyCase{"p_and_s_in_the_speed_list_are_the_teachers", true, {"P", "S"}, true, Speed::Half, "20"},
                      KeyCase{"s_with_the_cursor_inside_the_number_slows", true, {"Left", "S"}, false, Speed::Half, "20"},
                      KeyCase{"once_a_number_is_typed_letters_go_in_too", true, {"Backspace", "3", "S", "P"}, false, Speed::Full, "23sp"},
                      KeyCase{"return_ends_the_typing", true, {"Backspace", "5", "Return", "S"}, false, Speed::Half, "25"},
                      KeyCase{"pause_key_pauses_from_the_speed_list", true, {"Pause"}, true, Speed::Full, "20"},
                      KeyCase{"paused_the_speed_list_takes_no_typing_and_p_resumes", true, {"Pause", "S", "P"}, false, Speed::Half, "20"},
                      KeyCase{"ctrl_q_is_no_letter_for_the_list", true, {"Ctrl+Q"}, false, Speed::Full, "20"},
                      KeyCase{"ctrl_plus_zooms_from_the_speed_list", true, {"Ctrl++"}, false, Speed::Full, "20", 1.25},
                      KeyCase{"ctrl_plus_as_shift_and_equals_types_it", false, {"Ctrl+Shift++"}, false, Speed::Full, "20", 1.25},
                      KeyCase{"ctrl_equals_zooms_too", false, {"Ctrl+=", "Ctrl+="}, false, Speed::Full, "20", 1.5},
                      KeyCase{"ctrl_minus_steps_back", true, {"Ctrl++", "Ctrl++", "Ctrl+-"}, false, Speed::Full, "20", 1.25},
                      KeyCase{"ctrl_0_resets", true, {"Ctrl++", "Ctrl++", "Ctrl+0"}, false, Speed::Full, "20", 1}),
    // clang-format on
    [](const auto& info) { return info.param.name; });

// The time boxes show results: a key pressed there is the teacher's or does nothing,
// and their text can still be selected and copied.
TEST(TimeBoxes, TakeNoTypingAndLeaveTheTeachersKeysWorking)
{
    PacedLesson<train::Form1> lesson;
    train::Form1& form = *lesson.form;
    form.Text2.setText("12.5");
    for (forms::TextBox* box : {&form.Text1, &form.Text2}) {
        const std::string shown = box->text();
        lesson.pupil.mouseClick(*box);
        const auto* edit = static_cast<const QLineEdit*>(box->native().widget.data());
        ASSERT_TRUE(edit->hasFocus()) << box->name() << ": a click gives it the keyboard, to select";
        for (const char* key : {"P", "5", "Backspace", "Space", "S"}) lesson.pupil.press(key);
        EXPECT_EQ(box->text(), shown) << box->name();
        EXPECT_TRUE(lesson.pace->paused()) << box->name() << ": P paused the lesson";
        EXPECT_EQ(lesson.pace->speed(), Speed::Half) << box->name();
        // Read-only, not disabled: its text is still there to select.
        ASSERT_TRUE(edit->isEnabled()) << box->name();
        const_cast<QLineEdit*>(edit)->selectAll();
        EXPECT_EQ(edit->selectedText().toStdString(), shown) << box->name();
        lesson.pace->setPaused(false);
        lesson.pace->setSpeed(Speed::Full);
    }
}

// A pick from the speed list with the mouse, or a click on the window's background,
// gives the keyboard back to the window, where P and S are the teacher's; a pick from
// the keyboard keeps it in the list.
TEST(SpeedList, GivesTheKeyboardBackAfterAMousePickAndAClickElsewhere)
{
    PacedLesson<train::Form1> lesson;
    train::Form1& form = *lesson.form;
    auto* box = static_cast<QComboBox*>(form.Combo1.native().widget.data());
    auto pickWithTheMouse = [&](const char* entry) {
        box->showPopup();
        lesson.pupil.settle();
        QAbstractItemView* view = box->view();
        const QRect item = view->visualRect(view->model()->index(box->findText(QString::fromUtf8(entry)), 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        lesson.pupil.settle();
    };

    // Into the list's text, as a pupil clicks to type a number.
    auto clickIn = [&] {
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        lesson.pupil.settle();
    };
    clickIn();
    ASSERT_TRUE(box->hasFocus());
    pickWithTheMouse("40");
    EXPECT_EQ(form.Combo1.text(), "40");
    EXPECT_FALSE(box->hasFocus()) << "the list gave the keyboard back";
    lesson.pupil.press("S");
    EXPECT_EQ(lesson.pace->speed(), Speed::Half);
    EXPECT_EQ(form.Combo1.text(), "40");

    clickIn();
    lesson.pupil.press("End");
    lesson.pupil.press("Backspace");
    lesson.pupil.press("1");
    ASSERT_EQ(form.Combo1.text(), "41");
    QWidget* window = form.native().widget;
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(600, 440));
    lesson.pupil.settle();
    EXPECT_FALSE(box->hasFocus()) << "a click on the background ends the typing";
    lesson.pupil.press("P");
    EXPECT_TRUE(lesson.pace->paused());
    EXPECT_EQ(form.Combo1.text(), "41");
    lesson.pace->setPaused(false);

    lesson.pupil.focus(form.Command3);
    lesson.pupil.press("Tab"); // from the left column's last control, past the check boxes
    while (!box->hasFocus()) lesson.pupil.press("Tab");
    lesson.pupil.press("Down");
    EXPECT_TRUE(box->hasFocus()) << "a pick from the keyboard keeps the keyboard";
}

// A click the paused lesson drops leaves the keyboard where it was, so that the next
// Space presses what had the keyboard before, not the box clicked.
TEST(PausedLesson, ADroppedClickLeavesTheKeyboardWhereItWas)
{
    PacedLesson<train::Form1> lesson;
    train::Form1& form = *lesson.form;
    lesson.pupil.focus(form.Check1);
    lesson.pace->setPaused(true);
    lesson.pupil.mouseClick(form.Check2);
    EXPECT_EQ(lesson.pupil.focused().name, "位置");
    lesson.pace->setPaused(false);
    lesson.pupil.press("Space");
    EXPECT_EQ(form.Check2.value(), 0) << "グラフ untouched";
    EXPECT_EQ(form.Check1.value(), 1);
    // Running, a click gives the keyboard to what it clicks, as always.
    lesson.pupil.mouseClick(form.Check2);
    EXPECT_EQ(lesson.pupil.focused().name, "グラフ");
}

// Ctrl+C in the speed list copies the window's picture, not the list's text.
TEST(SpeedListKeys, CtrlCCopiesTheWindowsPicture)
{
    PacedLesson<train::Form1> lesson;
    lesson.pupil.focus(lesson.form->Combo1);
    ASSERT_TRUE(lesson.form->notice().empty());
    lesson.pupil.press("Ctrl+C");
    EXPECT_FALSE(lesson.form->notice().empty());
    EXPECT_EQ(lesson.form->Combo1.text(), "20");
}

// The picture kept is the lesson's: the notice of the copy before and the sign of a
// paused and slowed lesson are the window's words to the teacher, and stay out of it.
TEST(KeptPicture, LeavesOutTheNoticeAndThePaceBadge)
{
    PacedLesson<train::Form1> lesson;
    lesson.pupil.focus(lesson.form->Command3);
    const QImage plainPng = forms::detail::WindowPicture(*lesson.form).image(2);
    lesson.pupil.press("Ctrl+C");
    const QImage plain = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(lesson.form->notice(), "画面をコピーしました");
    for (const char* key : {"P", "S"}) lesson.pupil.press(key);
    lesson.pupil.press("Ctrl+C");
    ASSERT_TRUE(lesson.pace->paused());
    ASSERT_EQ(lesson.form->notice(), "画面をコピーしました");
    EXPECT_EQ(QGuiApplication::clipboard()->image(), plain);
    // Saved as PNG, where they stand; elsewhere the smoothing of the large title's edges
    // may differ from the first picture at that size.
    const QImage png = forms::detail::WindowPicture(*lesson.form).image(2);
    const QWidget* window = lesson.form->native().widget;
    const auto* notice = window->findChild<const QWidget*>(QStringLiteral("notice"));
    const QWidget* badge = nullptr;
    for (const QObject* child : window->children())
        if (dynamic_cast<const forms::detail::PaceBadge*>(child)) badge = static_cast<const QWidget*>(child);
    ASSERT_TRUE(notice && badge && notice->isVisible() && badge->isVisible());
    for (const QWidget* shown : {notice, badge}) {
        const QRect r(shown->geometry().topLeft() * 2, shown->geometry().size() * 2);
        EXPECT_EQ(png.copy(r), plainPng.copy(r))
            << "as saved as PNG, at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    }

    QTemporaryDir folder;
    const QString svg = folder.filePath(QStringLiteral("kept.svg"));
    ASSERT_EQ(forms::detail::WindowPicture(*lesson.form).save(svg), QString());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString texts = QString::fromUtf8(file.readAll()).remove(QRegularExpression(QStringLiteral("</tspan><tspan[^>]*>")));
    for (const char* shown : {"画面をコピーしました", "一時停止中", "×½"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_TRUE(texts.contains(QStringLiteral("初期画面")));
}

// The teacher at the save and print dialogs, taking their time over them: the room's
// clock goes on while they are open.
struct SlowDialogs : forms::detail::Dialogs {
    teacher_tests::DrivenClock* wall = nullptr;
    QString answer;
    QString printTo;
    std::function<void()> meanwhile; // what the test looks at while a dialog is open
    QString savePath(QWidget*, const QString&) override
    {
        wall->advance(3000);
        if (meanwhile) meanwhile();
        return answer;
    }
    bool setUpPrinter(QWidget*, QPrinter& printer) override
    {
        wall->advance(3000);
        if (meanwhile) meanwhile();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        return true;
    }
    void failed(QWidget*, const QString&, const QString&) override {}
};

// Ctrl+S and Ctrl+P keep the moment of the key press: a drop behind the dialog stands
// where it was, and falls on from there once the dialog has closed.
TEST(KeptPicture, IsTheMomentOfTheKeyPressMidDrop)
{
    PacedLesson<balldrop::Form1> lesson;
    balldrop::Form1& form = *lesson.form;
    QTemporaryDir folder;
    auto scripted = std::make_unique<SlowDialogs>();
    SlowDialogs& dialogs = *scripted;
    forms::detail::installDialogs(std::move(scripted));
    dialogs.wall = lesson.wall;
    dialogs.answer = folder.filePath(QStringLiteral("mid-drop.png"));
    dialogs.printTo = folder.filePath(QStringLiteral("mid-drop.pdf"));

    lesson.pupil.mouseClick(form.Command2);
    lesson.wall->advance(1300);
    const int ticksAtPress = form.ticks.value();
    ASSERT_GT(ticksAtPress, 3);
    ASSERT_GT(form.Timer1.interval(), 0) << "still falling";
    const QImage atPress = forms::detail::WindowPicture(form).image(2);
    std::vector<int> ticksBehind;
    dialogs.meanwhile = [&] { ticksBehind.push_back(form.ticks.value()); };

    lesson.pupil.press("Ctrl+S");
    EXPECT_EQ(QImage(dialogs.answer).convertToFormat(QImage::Format_RGB32), atPress) << "the picture of the key press";
    lesson.pupil.press("Ctrl+P");
    EXPECT_TRUE(QFileInfo(dialogs.printTo).size() > 0);
    EXPECT_EQ(ticksBehind, (std::vector<int>{ticksAtPress, ticksAtPress})) << "the drop stood behind each dialog";
    EXPECT_FALSE(lesson.pace->paused()) << "and was never paused for the class to see";

    lesson.wall->advance(400);
    EXPECT_EQ(form.ticks.value(), ticksAtPress + 2) << "it falls on from where it stood";
    forms::detail::installDialogs(nullptr);
}

// Every command is in the menu with its keys, and the menu does what the key does.
TEST(ContextMenu, ListsEveryCommandWithItsKeysOnTheBackgroundOnly)
{
    PacedLesson<train::Form1> lesson;
    // clang-format off
    const std::vector<std::string> expected = {
        "一時停止\tP / Pause", "スロー再生 (×1 → ×½ → ×¼)\tS", "-",
        "拡大\tCtrl++ / Ctrl+=", "縮小\tCtrl+-", "元の大きさ\tCtrl+0", "全画面表示\tF11", "-",
        "画像をコピー\tCtrl+C", "画像を保存…\tCtrl+S", "印刷…\tCtrl+P",
    };
    // clang-format on
    EXPECT_EQ(lesson.pupil.contextMenu(*lesson.form, 600, 440), expected) << "the window's own background";
    EXPECT_EQ(lesson.pupil.contextMenu(*lesson.form, 500, 200), expected) << "the graph paper";
    EXPECT_TRUE(lesson.pupil.contextMenu(*lesson.form, 112, 108).empty()) << "a button has no menu";

    lesson.pupil.contextMenu(*lesson.form, 600, 440, "一時停止");
    EXPECT_TRUE(lesson.pace->paused());
    lesson.pupil.contextMenu(*lesson.form, 600, 440, "スロー");
    EXPECT_EQ(lesson.pace->speed(), Speed::Half);
    lesson.pupil.contextMenu(*lesson.form, 600, 440, "一時停止");
    EXPECT_FALSE(lesson.pace->paused());
    lesson.pupil.contextMenu(*lesson.form, 600, 440, "拡大");
    EXPECT_EQ(lesson.form->zoom(), 1.25);
}

// Where a control stands on the window, in layout pixels; a timer stands nowhere.
forms::detail::PixelRect layoutArea(const forms::Control& c)
{
    if (const auto* boxed = dynamic_cast<const forms::Windowed*>(&c)) return boxed->pixelRect();
    if (const auto* drawn = dynamic_cast<const forms::Windowless*>(&c)) return drawn->paintedArea();
    return {-100, -100, 0, 0};
}

template <typename Lesson> void badgeStaysClearOfEveryControl()
{
    PacedLesson<Lesson> lesson;
    Lesson& form = *lesson.form;
    const Image before = lesson.pupil.render(form);
    lesson.pace->setPaused(true);
    const Image paused = lesson.pupil.render(form);
    EXPECT_TRUE(lesson.pupil.hasAccessible(form, "text", "一時停止中"));

    // What changed is one small patch in a corner, clear of every control.
    int left = paused.width, top = paused.height, right = -1, bottom = -1;
    for (int y = 0; y < paused.height; ++y)
        for (int x = 0; x < paused.width; ++x)
            if (paused.at(x, y) != before.at(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "the badge shows";
    EXPECT_LE(right - left, 120);
    EXPECT_LE(bottom - top, 24);
    EXPECT_TRUE(left < 4 || right >= paused.width - 4) << "at a side";
    EXPECT_TRUE(top < 4 || bottom >= paused.height - 4) << "at the top or the bottom";
    for (const forms::Control* c : form.controls()) {
        if (c->container() != &form) continue;
        const auto r = layoutArea(*c);
        const bool apart = r.x > right || r.x + r.w <= left || r.y > bottom || r.y + r.h <= top;
        EXPECT_TRUE(apart) << c->name();
    }

    lesson.pace->setSpeed(Speed::Half);
    EXPECT_TRUE(lesson.pupil.hasAccessible(form, "text", "一時停止中 ×½"));
    lesson.pace->setPaused(false);
    EXPECT_TRUE(lesson.pupil.hasAccessible(form, "text", "スロー ×½"));
    lesson.pace->setSpeed(Speed::Full);
    const Image after = lesson.pupil.render(form);
    EXPECT_TRUE(after.pixels == before.pixels) << "at full speed again the window is as it was";
}

template <typename Form> class Badge : public ::testing::Test {
};
TYPED_TEST_SUITE(Badge, every_lesson::Forms, every_lesson::Names);
TYPED_TEST(Badge, StaysClearOfEveryControl) { badgeStaysClearOfEveryControl<TypeParam>(); }

// The badge keeps to its corner of the lesson through F11 and back, whichever comes
// first, the badge or the full screen: on a projector it is the only sign that the
// lesson is paused.
struct BadgeCase {
    std::string name;
    std::vector<std::string> keys;
    std::string says;
};
void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }
class BadgeThroughFullScreen : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(BadgeThroughFullScreen, StaysWholeInTheCornerOfTheLesson)
{
    const BadgeCase& c = GetParam();
    PacedLesson<train::Form1> lesson;
    train::Form1& form = *lesson.form;
    const QWidget* window = form.native().widget;
    const forms::detail::PaceBadge* badge = nullptr;
    for (const QObject* child : window->children())
        if (const auto* b = dynamic_cast<const forms::detail::PaceBadge*>(child)) badge = b;
    ASSERT_TRUE(badge);
    // The badge where it stands at 1.
    lesson.pupil.focus(form.Command3);
    lesson.pupil.press(c.keys.front() == "F11" ? c.keys[1] : c.keys.front());
    const QRect atOne = badge->geometry();
    lesson.pace->setPaused(false);
    lesson.pace->setSpeed(Speed::Full);
    ASSERT_FALSE(badge->isVisible());

    for (const std::string& key : c.keys) lesson.pupil.press(key);
    lesson.pupil.settle();
    ASSERT_TRUE(form.fullScreen());
    ASSERT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text().toStdString(), c.says);
    const double z = form.zoom();
    auto scaled = [z](int v) { return static_cast<int>(std::lround(v * z)); };
    const QRect expected(form.originX() + scaled(atOne.x()), form.originY() + scaled(atOne.y()),
                         scaled(atOne.x() + atOne.width()) - scaled(atOne.x()),
                         scaled(atOne.y() + atOne.height()) - scaled(atOne.y()));
    EXPECT_EQ(badge->geometry(), expected) << "full screen";
    EXPECT_TRUE(window->rect().contains(badge->geometry())) << "whole inside the window";

    lesson.pupil.press("F11");
    lesson.pupil.settle();
    ASSERT_FALSE(form.fullScreen());
    EXPECT_EQ(badge->geometry(), atOne) << "back in the window";
}

INSTANTIATE_TEST_SUITE_P(Teacher, BadgeThroughFullScreen,
                         ::testing::Values(BadgeCase{"paused_then_full_screen", {"P", "F11"}, "一時停止中"},
                                           BadgeCase{"slowed_then_full_screen", {"S", "F11"}, "スロー ×½"},
                                           BadgeCase{"full_screen_then_paused", {"F11", "P"}, "一時停止中"}),
                         [](const auto& info) { return info.param.name; });

// Paused, the pupils' clicks are dropped, not kept for later; "終了" still ends the
// lesson.
TEST(PausedLesson, DropsThePupilsClicksButNotTheQuitButton)
{
    PacedLesson<balldrop::Form1> lesson;
    balldrop::Form1& form = *lesson.form;
    lesson.pace->setPaused(true);
    lesson.pupil.mouseClick(form.Command2);
    lesson.pupil.mouseClick(form.Option1);
    lesson.pupil.focus(form.Command2);
    lesson.pupil.press("Space");
    EXPECT_EQ(form.Timer1.interval(), 0) << "no drop";
    EXPECT_EQ(form.Option2.value(), -1) << "the ruler option stays as it was";
    EXPECT_FALSE(form.Line2.visible());
    lesson.pupil.press("Tab");
    EXPECT_EQ(lesson.pupil.focused().name, "なし") << "Tab still moves the focus";

    lesson.pace->setPaused(false);
    lesson.wall->advance(5000);
    EXPECT_EQ(form.Timer1.interval(), 0) << "nothing was kept for the resume";
    lesson.pupil.mouseClick(form.Command2);
    EXPECT_EQ(form.Timer1.interval(), 200) << "running, the same click drops the ball";

    lesson.pace->setPaused(true);
    lesson.pupil.mouseClick(form.Command1);
    EXPECT_TRUE(lesson.pupil.ended()) << "終了 ends the lesson while paused";
}

// A pupil with a screen reader hears the teacher's pause and slow motion in the
// status line, and afterwards what the lesson itself last said there.
TEST(PaceHeard, PauseAndSlowMotionAreToldAndTheLessonsOwnStatusComesBack)
{
    PacedLesson<train::Form1> lesson;
    auto status = [&] {
        for (const auto& a : lesson.pupil.accessibleTree(*lesson.form))
            if (a.role == "status") return a.name;
        return std::string("(no status)");
    };
    EXPECT_EQ(status(), "");
    lesson.pace->setPaused(true);
    EXPECT_EQ(status(), "一時停止中");
    lesson.pace->setSpeed(Speed::Half);
    EXPECT_EQ(status(), "一時停止中 ×½");
    lesson.pace->setPaused(false);
    EXPECT_EQ(status(), "スロー ×½");
    lesson.pace->setSpeed(Speed::Full);
    EXPECT_EQ(status(), "");

    // Paused while a hand-run waits for "次", then resumed.
    lesson.form->Combo1.setText("0");
    std::vector<std::string> heard;
    lesson.wall->onPump = [&](long long) {
        if (!heard.empty() || status() != "次を押すと進みます") return;
        heard.push_back(status());
        lesson.pace->setPaused(true);
        heard.push_back(status());
        lesson.pace->setPaused(false);
        heard.push_back(status());
        lesson.pupil.click(lesson.form->end);
    };
    lesson.pupil.click(lesson.form->Command4);
    EXPECT_EQ(heard, (std::vector<std::string>{"次を押すと進みます", "一時停止中", "次を押すと進みます"}));
}

} // namespace
