#include "forms/core/reader_speech.h"

#include <charconv>
#include <cmath>

namespace forms::detail {

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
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

std::string spokenNumber(double value)
{
    double rounded = std::round(value * 10) / 10;
    if (rounded == 0) rounded = 0; // no "-0"
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 1);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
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

bool SpeechPace::stepDue(std::uint32_t nowMs, double second) const
{
    if (lastSecond_ && *lastSecond_ == second) return false;
    return !lastSaid_ || nowMs - *lastSaid_ >= leastGapMs;
}

void SpeechPace::stepSaid(std::uint32_t nowMs, double second)
{
    lastSaid_ = nowMs;
    lastSecond_ = second;
}

void SpeechPace::sentenceSaid(std::uint32_t nowMs) { lastSaid_ = nowMs; }

void SpeechPace::runEnded() { lastSecond_.reset(); }

} // namespace forms::detail
