/*
 * Turns numbers, places and pace signs into the Japanese sentences a screen reader speaks, and
 * decides when a step of a run may be spoken. The text functions keep no state; the larger
 * sentences are built from spokenNumber and joined. SpeechPace does keep state: stepDue only
 * answers, so its caller must report what was spoken through stepSaid or sentenceSaid, and call
 * runEnded between runs.
 */
#include "forms/core/reader_speech.h"

#include <cmath>

#include "forms/core/pace_clock.h"

namespace forms::detail {

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes after the inserted text, so a replacement containing `from` is not
    // replaced again. `from` must not be empty, or it would match forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string joined(const std::vector<std::string>& parts, std::string_view between)
{
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += between;
        out += part;
    }
    return out;
}

} // namespace

// Counted in tenths, so that no locale's decimal comma can reach the reader.
std::string spokenNumber(double value)
{
    // The bound keeps value * 10 well within the range of long long for llround.
    if (!std::isfinite(value) || std::abs(value) > 1e15) return "0";
    const long long tenths = std::llround(value * 10);
    const unsigned long long size = static_cast<unsigned long long>(tenths < 0 ? -tenths : tenths);
    // The sign is written apart because -5 / 10 is 0: -0.5 gives "-" + "0" + ".5", while -0.04
    // rounds to 0 tenths and gets no minus.
    std::string text = (tenths < 0 ? "-" : "") + std::to_string(size / 10);
    if (size % 10 != 0) text += "." + std::to_string(size % 10);
    return text;
}

std::string spokenUnits(std::string_view text)
{
    std::string out(text);
    replaceAll(out, "ｍ", "メートル");
    return out;
}

std::string spokenWhere(std::string_view ahead, std::string_view behind, double metres)
{
    // Without `behind` words, a negative distance keeps its minus sign after `ahead`.
    const bool short_ = metres < 0 && !behind.empty();
    std::string out(short_ ? behind : ahead);
    out += spokenNumber(short_ ? -metres : metres) + "メートル";
    return out;
}

std::string stepSentence(double second, const std::vector<std::string>& places)
{
    std::string out = spokenNumber(second) + "秒";
    if (!places.empty()) out += "、" + joined(places, "、");
    return out;
}

std::string endSentence(std::string_view say, const std::vector<std::string>& places)
{
    std::string out(say);
    if (!places.empty()) out += "。" + joined(places, "、");
    return out;
}

std::string waitSentence(std::string_view waiting, const std::string& step)
{
    return step.empty() ? std::string(waiting) : step + "。" + std::string(waiting);
}

std::string paceSign(const PaceClock* pace)
{
    if (!pace) return {};
    const std::string speed = pace->speed() == Speed::Half ? "×½" : pace->speed() == Speed::Quarter ? "×¼" : "";
    if (pace->paused()) return speed.empty() ? "一時停止中" : "一時停止中 " + speed;
    return speed.empty() ? "" : "スロー " + speed;
}

std::string paceSentence(std::string_view badge)
{
    if (badge.empty()) return "通常の速さ";
    std::string out(badge);
    replaceAll(out, "×½", "2分の1");
    replaceAll(out, "×¼", "4分の1");
    return out;
}

std::string pointLine(std::string_view name, double seconds, double metres)
{
    return std::string(name) + ' ' + spokenNumber(seconds) + "秒 " + spokenNumber(metres) + "メートル";
}

bool describesMore(std::string_view name, std::string_view description) { return !description.empty() && description != name; }

bool SpeechPace::stepDue(std::uint32_t nowMs, double second)
{
    const bool begun = !seenSecond_ || *seenSecond_ != second;
    // Noted even when the step is refused: after a sentence at 1000 ms, a second first seen at
    // 1500 is refused, and at 1800 it no longer counts as begun.
    seenSecond_ = second;
    if (!begun || (lastSecond_ && *lastSecond_ == second)) return false;
    // Unsigned subtraction keeps the gap right when the millisecond count wraps past zero.
    return !lastSaid_ || nowMs - *lastSaid_ >= leastGapMs;
}

void SpeechPace::stepSaid(std::uint32_t nowMs, double second)
{
    lastSaid_ = nowMs;
    lastSecond_ = second;
}

void SpeechPace::sentenceSaid(std::uint32_t nowMs) { lastSaid_ = nowMs; }

void SpeechPace::runEnded()
{
    // lastSaid_ stays, so the next run's first step still keeps the gap.
    lastSecond_.reset();
    seenSecond_.reset();
}

} // namespace forms::detail
