// The free-fall lesson in a storm: a seeded pupil clicks the drop button and every
// option at random, mid-drop and after it, between timer ticks fired by the test.
// After every act the lesson must still be whole, and at the end a drop with fresh
// options must draw exactly what a fresh program draws for the same drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "balldrop/form1.h"
#include "forms/text.h"
#include "storm.h"

namespace {

using balldrop::Form1;
using forms::testing::Harness;
using forms::testing::Image;

// Where printed text lands: right of the ruler's ticks (x 5500 twips) and left of the
// observer's picture (x 6500 twips), in window pixels; the ground line crosses it at
// rows 415 and 416.
constexpr int printLeft = 368, printRight = 432;

bool inked(const Image& image, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (image.at(x, y).red() < 128 && image.at(x, y).green() < 128 && image.at(x, y).blue() < 128) return true;
    return false;
}

class Storm {
public:
    enum Act { Drop, Choose, Tick, Key, Quit };

    Storm(Harness& pupil, Form1& form, std::uint32_t seed, long acts, long quitAt = -1)
        : pupil_(pupil), f_(form), dice_(seed), actsLeft_(acts), quitAt_(quitAt)
    {
        for (const forms::Control* c : f_.controls()) {
            // The ball falls and the seconds label fits its caption; the rest stays put.
            if (c == &f_.Shape1(0) || c == &f_.Label1) continue;
            fixed_.push_back(snapshot(*c));
        }
    }

    void play()
    {
        while (actsLeft_-- > 0 && fault_.empty() && !quit_) {
            act();
            check();
        }
    }

    // The quit act closes the window instead of pressing 終了.
    bool quitByClosing = false;

    const std::string& fault() const { return fault_; }
    int longestFall() const { return longestFall_; }

private:
    struct Fixed {
        const forms::Control* control;
        float at[4];
    };

    static Fixed snapshot(const forms::Control& c)
    {
        const auto at = forms::testing::placeOf(c);
        return {&c, {at[0], at[1], at[2], at[3]}};
    }

    void act()
    {
        ++acted_;
        if (acted_ % 500 == 0)
            weights_ = {dice_.oneOf<int>({1, 4}), dice_.oneOf<int>({2, 8, 20}), dice_.oneOf<int>({10, 30}),
                        dice_.oneOf<int>({0, 4}), 0};
        const Act a = acted_ == quitAt_ ? Quit : static_cast<Act>(dice_.weighted(weights_));
        const std::string where = "ticks " + std::to_string(f_.ticks.value()) + ": ";
        forms::OptionButton* const options[] = {&f_.Option1, &f_.Option2, &f_.Option3, &f_.Option4,
                                                &f_.Option5, &f_.Option6, &f_.Option7};
        switch (a) {
        case Drop:
            diary_.note(where + "drop");
            pupil_.click(f_.Command2);
            dropped_ = true;
            break;
        case Choose: {
            forms::OptionButton& option = *options[dice_.below(7)];
            diary_.note(where + "choose " + option.name());
            pupil_.click(option);
            break;
        }
        case Tick: {
            // Ticks come in bursts, as they do while the pupil is not clicking.
            const int n = 1 + dice_.below(dice_.chance(0.2) ? 40 : 3);
            diary_.note(where + std::to_string(n) + " ticks");
            for (int k = 0; k < n && fault_.empty(); ++k) {
                pupil_.fire(f_.Timer1);
                if (k + 1 < n) check();
            }
            break;
        }
        case Key: {
            // The keyboard: focus moves, Space presses what has the focus, arrows move
            // the choice within a frame. Space is kept from the quit button, which only
            // the quit act presses.
            const std::string key = dice_.oneOf<std::string>({"Tab", "Backtab", "Space", "Up", "Down", "Left", "Right"});
            const std::string focused = pupil_.focused().name;
            if (key == "Space" && focused == f_.Command1.caption()) break;
            diary_.note(where + "key " + key + " on " + focused);
            pupil_.press(key);
            break;
        }
        case Quit:
            diary_.note(where + (quitByClosing ? "the window closed" : "終了"));
            quit_ = true;
            if (quitByClosing) pupil_.close(f_);
            else pupil_.click(f_.Command1);
            break;
        }
        // Now and then the pupil looks at the screen: the paint of the moment must be
        // possible, and with "なし" chosen nothing is printed beside the ruler.
        if (acted_ % 300 == 0) {
            const Image image = pupil_.render(f_);
            const bool printed = inked(image, printLeft, 40, printRight, 412) || inked(image, printLeft, 419, printRight, 490);
            if (f_.Option4.value() == forms::True && printed && fault_.empty())
                fault_ = "text printed while なし is chosen" + diary_.tail();
        } else if (acted_ % 20 == 0) {
            pupil_.settle();
        }
    }

    void check()
    {
        if (!fault_.empty()) return;
        std::string v = violation();
        if (!v.empty()) fault_ = v + "\n  after act " + std::to_string(acted_) + "; the last acts:" + diary_.tail();
    }

    std::string violation()
    {
        const Form1& f = f_;
        if (pupil_.ended() && !quit_) return "the program ended, yet 終了 was never pressed";
        if (!pupil_.errors().empty()) return "an error escaped its handler: " + pupil_.errors().front();
        if (quit_) return {};
        const int ticks = f.ticks.value();
        longestFall_ = std::max(longestFall_, ticks);
        if (ticks < 0 || ticks > 36) return "ticks = " + std::to_string(ticks);
        if (ticks > 0 && f.ballTop != 5 * ticks * ticks + 660)
            return "ballTop " + std::to_string(f.ballTop.value()) + " at tick " + std::to_string(ticks);
        const auto interval = f.Timer1.interval();
        if (interval != 0 && interval != 200) return "Interval " + std::to_string(interval.value());
        if (interval == 200 && ticks > 35) return "the timer runs on after the stopping tick";
        if (interval == 0 && dropped_ && ticks != 36) return "the timer stopped at tick " + std::to_string(ticks);
        const float top = f.Shape1(0).top();
        bool onItsPath = top == 660;
        for (int n = 1; n <= 35; ++n) onItsPath = onItsPath || top == 5 * n * n + 660;
        if (!onItsPath) return "the ball's top is " + std::to_string(top);
        if (ticks >= 1 && top != (ticks <= 35 ? f.ballTop.value() : 6785))
            return "the ball is not where tick " + std::to_string(ticks) + " put it";
        if (f.Shape1.count() != 9 || f.Line3.count() != 51) return "control arrays changed size";
        if (f.i != 9 && f.i != 51) return "i = " + std::to_string(f.i.value());
        // One choice in every frame.
        if (f.Option1.value() == f.Option2.value() || f.Option6.value() == f.Option7.value() ||
            f.Option3.value() + f.Option4.value() + f.Option5.value() != forms::True)
            return "a frame without exactly one choice";
        // The ruler shows exactly while "あり" is chosen.
        if (f.Line2.visible() != (f.Option1.value() == forms::True)) return "Line2 shows with the ruler off, or hides with it on";
        for (int i = 0; i <= 50; ++i)
            if (f.Line3(i).visible() != (f.Option1.value() == forms::True))
                return "Line3(" + std::to_string(i) + ") disagrees with the ruler's choice";
        // "残さない" hides every marker and lets none show.
        if (f.Option7.value() == forms::True)
            for (int i = 1; i <= 8; ++i)
                if (f.Shape1(i).visible()) return "marker " + std::to_string(i) + " shows with 残さない chosen";
        if (!f.Shape1(0).visible()) return "the ball is hidden";
        for (const Fixed& was : fixed_) {
            const Fixed now = snapshot(*was.control);
            for (int k = 0; k < 4; ++k)
                if (now.at[k] != was.at[k])
                    return was.control->name() + " moved: coordinate " + std::to_string(k) + " is " + std::to_string(now.at[k]);
        }
        const std::string caption = f.Label1.caption();
        if (ticks > 0 && caption != forms::Str(forms::Int(ticks / 5.0)) + "秒")
            return "Label1 shows " + caption + " at tick " + std::to_string(ticks);
        return {};
    }

    Harness& pupil_;
    Form1& f_;
    storm::Dice dice_;
    storm::Diary diary_;
    long actsLeft_;
    long quitAt_;
    long acted_ = 0;
    std::vector<int> weights_ = {2, 8, 30, 2, 0};
    bool dropped_ = false;
    bool quit_ = false;
    int longestFall_ = 0;
    std::vector<Fixed> fixed_;
    std::string fault_;
};

// A last drop, played with one choice of each frame clicked first, to its end.
Image dropPicture(Harness& pupil, Form1& form, int ruler, int data, int trail)
{
    forms::OptionButton* const rulers[] = {&form.Option1, &form.Option2};
    forms::OptionButton* const datas[] = {&form.Option3, &form.Option5, &form.Option4};
    forms::OptionButton* const trails[] = {&form.Option6, &form.Option7};
    pupil.click(*rulers[ruler]);
    pupil.click(*datas[data]);
    pupil.click(*trails[trail]);
    pupil.click(form.Command2);
    for (int k = 0; k < 36; ++k) pupil.fire(form.Timer1);
    return pupil.render(form);
}

TEST(BalldropStorm, NothingAPupilDoesBreaksTheLessonAndANewDropDrawsAsAFreshOne)
{
    const std::uint32_t seed = storm::seed();
    SCOPED_TRACE(storm::replay(seed));
    storm::Dice dice(seed ^ 0x5EEDu);
    const int ruler = dice.below(2), data = dice.below(3), trail = dice.below(2);
    Image afterStorm;
    std::vector<storm::Placed> placesAfterStorm;
    {
        Harness pupil;
        Form1 form;
        pupil.start(form);
        Storm storm(pupil, form, seed, 40000);
        storm.play();
        ASSERT_TRUE(storm.fault().empty()) << storm.fault();
        EXPECT_EQ(storm.longestFall(), 36) << "the storm let at least one drop reach its end";
        // "なし" and "残さない" clear what the storm printed and marked.
        pupil.click(form.Option4);
        pupil.click(form.Option7);
        // The keyboard focus back where a fresh start puts it, on the tower picture.
        for (int k = 0; k < 40 && pupil.focused().name != form.Picture1.accessibleName(); ++k) pupil.press("Tab");
        afterStorm = dropPicture(pupil, form, ruler, data, trail);
        placesAfterStorm = storm::placesOf(form);
        EXPECT_TRUE(pupil.errors().empty());
    }
    Harness pupil;
    Form1 form;
    pupil.start(form);
    const Image fresh = dropPicture(pupil, form, ruler, data, trail);
    EXPECT_TRUE(storm::samePlaces(placesAfterStorm, storm::placesOf(form)));
    EXPECT_TRUE(storm::samePicture(afterStorm, fresh, "balldrop-window"));
}

// 終了, or the window's close box on every other round.
TEST(BalldropStorm, QuitOrClosingEndsTheProgramAtAnyMomentOfTheStorm)
{
    const std::uint32_t seed = storm::seed();
    for (std::uint32_t round = 0; round < 8; ++round) {
        const std::uint32_t roundSeed = seed + 104729 * (round + 1);
        SCOPED_TRACE(storm::replay(seed) + ", round " + std::to_string(round));
        Harness pupil;
        Form1 form;
        pupil.start(form);
        const long acts = 2000;
        Storm storm(pupil, form, roundSeed, acts, acts / 2 + storm::Dice(roundSeed).below(acts / 2));
        storm.quitByClosing = round % 2 == 1;
        storm.play();
        ASSERT_TRUE(storm.fault().empty()) << storm.fault();
        ASSERT_TRUE(pupil.ended());
        // Nothing runs after the end: no tick, no option, no new drop.
        const auto ticks = form.ticks;
        const bool ruler = form.Line2.visible();
        for (int k = 0; k < 3; ++k) pupil.fire(form.Timer1);
        pupil.click(form.Command2);
        pupil.click(ruler ? form.Option2 : form.Option1);
        EXPECT_EQ(form.ticks, ticks);
        EXPECT_EQ(form.Line2.visible(), ruler);
        EXPECT_TRUE(pupil.errors().empty());
    }
}

} // namespace
