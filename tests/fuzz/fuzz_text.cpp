// libFuzzer target for the text and number functions of the forms layer: Val, Str,
// InStr, StrConv, Int and the rounding conversions. Lessons feed them whatever a
// pupil types, so besides running clean under ASan and UBSan they must keep these
// promises for every input:
//   - Val raises no error but overflow and always returns a finite number;
//   - ValClampedToLong raises no error at all, agrees with toLong(Val) wherever
//     that holds, and otherwise gives an end of the Long range;
//   - what Str writes, Val reads back (exactly as text, and to 15 digits as a
//     number), in ASCII and in the full-width form a Japanese input method types;
//   - toInteger and toLong round to the nearest whole number, halves to even, and
//     raise overflow exactly when that number is out of their range;
//   - Int gives the largest whole number not above its argument;
//   - InStr gives the first character position where the sought text starts;
//   - StrConv(…, Wide) keeps valid UTF-8 valid, leaves no printable ASCII behind,
//     never lengthens a text and changes nothing the second time.
// The input bytes are a text (for Val and StrConv), two texts split at the first
// newline (for InStr), and the source of the numbers tried.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/error.h"
#include "forms/text.h"

namespace {

using namespace forms;

[[noreturn]] void fail(const char* what, std::string_view detail = {})
{
    std::fprintf(stderr, "fuzz_text: %s [%.*s]\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void check(bool ok, const char* what, std::string_view detail = {})
{
    if (!ok) fail(what, detail);
}

std::string show(double d)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

// Runs f; true if it raised the overflow error, false if it returned. Any other
// exception is a fault.
template <typename F> bool overflows(F&& f, const char* what, std::string_view detail)
{
    try {
        f();
        return false;
    } catch (const RuntimeError& e) {
        if (e.kind() != ErrorKind::Overflow) fail(what, detail);
        return true;
    } catch (...) {
        fail(what, detail);
    }
}

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF. Returns
// the byte offset of every character, or false if the text is not valid.
bool utf8Starts(std::string_view s, std::vector<size_t>* starts = nullptr)
{
    size_t i = 0;
    while (i < s.size()) {
        if (starts) starts->push_back(i);
        const auto b = static_cast<unsigned char>(s[i]);
        size_t len;
        char32_t c, least;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            len = 2, c = b & 0x1F, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3, c = b & 0x0F, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4, c = b & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) return false;
            c = (c << 6) | (cb & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

void checkVal(std::string_view text)
{
    double v = 0;
    overflows([&] { v = Val(text); }, "Val raised an error other than overflow", text);
    check(std::isfinite(v), "Val returned a number that is not finite", text);

    long long clamped = 0;
    try {
        clamped = ValClampedToLong(text).value();
    } catch (...) {
        fail("ValClampedToLong raised an error", text);
    }
    try {
        check(clamped == toLong(Val(text)).value(), "ValClampedToLong differs from toLong(Val) in range", text);
    } catch (const RuntimeError&) {
        check(clamped == 2147483647LL || clamped == -2147483648LL, "ValClampedToLong beyond the range is not an end of it", text);
    }
}

void checkStrConv(std::string_view text)
{
    std::string wide;
    try {
        wide = StrConv(text, Wide);
    } catch (...) {
        fail("StrConv(Wide) raised an error", text);
    }
    std::vector<size_t> in;
    if (!utf8Starts(text, &in)) return; // malformed input: only a clean run is promised
    std::vector<size_t> out;
    check(utf8Starts(wide, &out), "StrConv(Wide) made valid UTF-8 invalid", text);
    check(out.size() <= in.size(), "StrConv(Wide) made a text longer in characters", text);
    for (const unsigned char c : wide) check(c < 0x20 || c > 0x7E, "StrConv(Wide) left a printable ASCII character", text);
    check(StrConv(wide, Wide) == wide, "StrConv(Wide) changed an already wide text", text);
}

// The first character position of `text` at which `sought` starts, found the slow
// way; `text` is valid UTF-8.
long long firstCharacterAt(std::string_view text, std::string_view sought)
{
    std::vector<size_t> starts;
    utf8Starts(text, &starts);
    for (size_t k = 0; k < starts.size(); ++k)
        if (text.substr(starts[k]).starts_with(sought)) return static_cast<long long>(k) + 1;
    return 0;
}

void checkInStr(std::string_view text, std::string_view sought)
{
    const std::string detail = std::string(text) + " / " + std::string(sought);
    long long at = -1;
    try {
        at = InStr(text, sought).value();
    } catch (...) {
        fail("InStr raised an error", detail);
    }
    check(at >= 0 && at <= static_cast<long long>(text.size()), "InStr gave a position outside the text", detail);
    if (utf8Starts(text)) check(at == firstCharacterAt(text, sought), "InStr gave the wrong character position", detail);
}

void checkStrVal(double d)
{
    const std::string s = Str(d);
    check(!s.empty() && s[0] == (d < 0 ? '-' : ' '), "Str wrote the wrong sign", s);
    double back = 0;
    if (overflows([&] { back = Val(s); }, "Val raised an error other than overflow", s))
        fail("Val overflowed on what Str wrote", s);
    check(Str(back) == s, "Str(Val(Str(d))) differs from Str(d)", s + " <- " + show(d));
    check(std::fabs(back - d) <= 1e-14 * std::fabs(d), "Val(Str(d)) is not within 1e-14 of d", s + " <- " + show(d));
    // As a pupil types it with a Japanese input method: full-width digits, sign,
    // point, exponent and an ideographic blank.
    const std::string wide = StrConv(s, Wide);
    double fromWide = 0;
    if (overflows([&] { fromWide = Val(wide); }, "Val raised an error other than overflow", wide))
        fail("Val overflowed on a full-width number", wide);
    check(fromWide == back, "Val reads a full-width number differently from its ASCII form", wide);
}

// Rounding to Target (Integer or Long): overflow exactly when the nearest whole
// number, halves to even, is outside [lo, hi]; otherwise that number.
template <typename Target>
std::optional<long long> checkRounding(double x, Target (*round)(double), long long lo, long long hi, const char* name)
{
    const std::string detail = std::string(name) + "(" + show(x) + ")";
    long long r = 0;
    const bool overflowed = overflows([&] { r = round(x).value(); }, "rounding raised an error other than overflow", detail);
    // lo - 0.5 rounds to lo (even) and hi + 0.5 to hi + 1 (even); both are exact doubles.
    const bool inRange = x >= static_cast<double>(lo) - 0.5 && x < static_cast<double>(hi) + 0.5;
    check(overflowed != inRange, inRange ? "rounding overflowed in range" : "rounding did not overflow out of range", detail);
    if (overflowed) return std::nullopt;
    check(r >= lo && r <= hi, "rounding returned a number out of range", detail);
    const double off = std::fabs(static_cast<double>(r) - x); // exact: both lie within 2^31
    check(off <= 0.5, "rounding is more than 0.5 away", detail);
    if (off == 0.5) check(r % 2 == 0, "rounding took a half away from even", detail);
    return r;
}

void checkNumber(double x)
{
    const auto asLong = checkRounding(x, toLong, -2147483648LL, 2147483647LL, "toLong");
    const auto asInteger = checkRounding(x, toInteger, -32768, 32767, "toInteger");
    if (asInteger) check(asInteger == asLong, "toInteger and toLong disagree", show(x));
    if (!std::isfinite(x)) return;
    checkStrVal(x);
    const double i = Int(x);
    check(i == std::trunc(i), "Int is not a whole number", show(x));
    check(i <= x, "Int is above its argument", show(x));
    // No whole number lies in (Int(x), x]. When x is not whole, |x| < 2^52, so
    // Int(x) + 1 is exact (x - Int(x) < 1 is not: it rounds to 1 for tiny negatives).
    check(i == x || i + 1 > x, "Int is not the largest whole number not above its argument", show(x));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkVal(text);
    checkStrConv(text);
    if (const size_t nl = text.find('\n'); nl != std::string_view::npos) checkInStr(text.substr(0, nl), text.substr(nl + 1));
    else checkInStr(text, text.substr(size / 2)); // a match that may start inside a character

    // Numbers: the bytes as a double (any bit pattern: huge, tiny, subnormal, NaN,
    // infinite); a whole number give or take up to 2 in 64ths, to land on the
    // halves and just past the ends of the Integer and Long ranges; and what Val
    // reads from the text.
    unsigned char raw[8] = {};
    std::memcpy(raw, data, size < sizeof raw ? size : sizeof raw);
    double bits;
    std::memcpy(&bits, raw, sizeof bits);
    int32_t whole;
    std::memcpy(&whole, raw, sizeof whole);
    checkNumber(bits);
    checkNumber(static_cast<double>(whole) + static_cast<int8_t>(raw[4]) / 64.0);
    try {
        checkNumber(Val(text));
    } catch (const RuntimeError&) {
        // overflow, already checked to be the only error Val raises
    }
    return 0;
}
