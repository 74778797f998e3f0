#pragma once
// Private to the forms layer: what the screen-reader guide says of a lesson at work,
// and when, kept apart from the toolkit that hands it to the reader. Everything here
// is plain text and numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms::detail {

// Metres and seconds as a pupil hears them: at most one decimal, none when whole.
std::string spokenNumber(double value);

// A text as the reader's voice should have it: "ｍ" is said as "メートル", which
// voices otherwise spell as a letter. The screen keeps "ｍ".
std::string spokenUnits(std::string_view text);

// Where a moving object stands, `metres` from its zero place: "スタートから 120メートル",
// said with `behind` ("スタートの手前 100メートル") when it stands short of it.
std::string spokenWhere(std::string_view ahead, std::string_view behind, double metres);

// One step of a run, its places each a name and where: "3秒、ボール 落ちた距離 45メートル".
std::string stepSentence(double second, const std::vector<std::string>& places);

// The end of a drop or a run with the places reached: "落下が終わりました。ボール …".
std::string endSentence(std::string_view say, const std::vector<std::string>& places);

// A run that stops for the pupil: where it stopped, unless that step was just said,
// then what to press: "10秒、列車 スタートから 100メートル。次を押すと進みます".
std::string waitSentence(std::string_view waiting, const std::string& step);

class PaceClock;

// What the teacher's pace sign in the window's corner shows: "一時停止中", "スロー ×½",
// "一時停止中 ×¼"; nothing at full speed or with no pace clock.
std::string paceSign(const PaceClock* pace);

// What the teacher's pace sign says, as heard: "一時停止中", "スロー 2分の1"; back at
// full speed, where the sign shows nothing, "通常の速さ".
std::string paceSentence(std::string_view badge);

// The last graph point of one object: "列車 60秒 600メートル".
std::string pointLine(std::string_view name, double seconds, double metres);

// Whether a description adds anything to a name: one that only repeats it is left
// out, so that a reader does not say it twice.
bool describesMore(std::string_view name, std::string_view description);

// The pace of the sentences said during a run: a step is said as its whole second of
// lesson time begins, with the places at that second, and no sooner than `leastGapMs`
// after the sentence before it, so that a reader never has to queue one behind another
// it has not finished. A second that begins within the gap is passed over rather than
// said late, when the places said with it would no longer be its own. The end of a
// run, a wait for the pupil and the teacher's pace are said at once.
class SpeechPace {
public:
    static constexpr std::uint32_t leastGapMs = 750;

    // Told the lesson's second at every moment the reader may be told of the run:
    // whether the step at `second` is to be said at `nowMs`.
    bool stepDue(std::uint32_t nowMs, double second);
    // Whether the step at `second` has not been said, however close the last sentence.
    bool stepUnsaid(double second) const { return !lastSecond_ || *lastSecond_ != second; }
    void stepSaid(std::uint32_t nowMs, double second);
    // Any other sentence said: the next step keeps the gap after it.
    void sentenceSaid(std::uint32_t nowMs);
    // The run is over: the next run's first second is new whatever it is.
    void runEnded();

private:
    std::optional<std::uint32_t> lastSaid_;
    std::optional<double> lastSecond_;
    std::optional<double> seenSecond_;
};

} // namespace forms::detail
