#include "forms/text.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "forms/core/utf8.h"

namespace forms {

namespace {

// Decodes one UTF-8 character at `pos`, moving `pos` past it. Malformed bytes read
// as themselves, one at a time, so no input can stop the scan.
char32_t decode(std::string_view s, size_t& pos)
{
    const auto b0 = static_cast<unsigned char>(s[pos]);
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || pos + len > s.size()) {
        ++pos;
        return b0;
    }
    char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return b0;
        }
        c = (c << 6) | (b & 0x3F);
    }
    pos += len;
    return c;
}

void encode(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// What a Japanese input method types for a number reads as the ASCII it stands for.
char32_t narrowForNumber(char32_t c)
{
    if (c >= U'０' && c <= U'９') return U'0' + (c - U'０');
    switch (c) {
    case U'＋': return U'+';
    case U'－': return U'-';
    case U'−': return U'-';
    case U'．': return U'.';
    case U'ｅ': return U'e';
    case U'Ｅ': return U'E';
    case U'　': return U' ';
    default: return c;
    }
}

bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

double roundHalfEven(double v) { return std::nearbyint(v); } // default rounding mode is to nearest, ties to even

} // namespace

std::string Str(double value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : " Infinity";
    if (value == 0) value = 0; // no "-0"
    // The few largest doubles round up, at 15 digits, past the largest double, to a
    // text that Val could only read as an overflow; those are written rounded down.
    constexpr double largest15 = 1.79769313486231e308;
    value = std::clamp(value, -largest15, largest15);
    // Written in the C locale: the desktop's (which Qt puts in force) must not turn the
    // decimal point into a comma.
    char buf[64];
#if defined(__cpp_lib_to_chars)
    const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string digits(buf, written.ptr);
#else
    // The browser's library (libc++ 13) has no floating-point to_chars; printf's "%.15g"
    // writes the same text.
    static const locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
    const locale_t previous = uselocale(plain);
    const int length = std::snprintf(buf, sizeof buf, "%.15g", value);
    uselocale(previous);
    std::string digits(buf, static_cast<size_t>(std::max(length, 0)));
#endif
    // Large and tiny numbers come out as "1.5E+20"; keep that form but drop a
    // needless leading zero in the exponent ("1E+05" -> "1E+5").
    if (auto e = digits.find('e'); e != std::string::npos) {
        digits[e] = 'E';
        size_t d = e + 2;
        while (d + 1 < digits.size() && digits[d] == '0') digits.erase(d, 1);
    }
    return value < 0 ? digits : " " + digits;
}

std::string Str(Integer value) { return Str(static_cast<double>(value)); }
std::string Str(Long value) { return Str(static_cast<double>(value)); }

namespace {

// Val's reading, with a number too large for a double read as an infinity of its sign.
double readNumber(std::string_view text)
{
    std::string ascii;
    ascii.reserve(text.size());
    size_t pos = 0;
    bool leading = true;
    while (pos < text.size()) {
        const char32_t c = narrowForNumber(decode(text, pos));
        if (leading && isBlank(c)) continue;
        leading = false;
        if (c >= 0x80) break; // no number character lies outside ASCII after narrowing
        ascii += static_cast<char>(c);
    }

    size_t i = 0;
    if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-')) ++i;
    const size_t mantissaStart = i;
    while (i < ascii.size() && isDigit(ascii[i])) ++i;
    if (i < ascii.size() && ascii[i] == '.') {
        ++i;
        while (i < ascii.size() && isDigit(ascii[i])) ++i;
    }
    const size_t mantissaDigits = i - mantissaStart - (ascii.find('.', mantissaStart) < i ? 1 : 0);
    if (mantissaDigits == 0) return 0;
    // An exponent counts only when digits follow it; "1e" reads as 1.
    if (i < ascii.size() && (ascii[i] == 'e' || ascii[i] == 'E')) {
        size_t j = i + 1;
        if (j < ascii.size() && (ascii[j] == '+' || ascii[j] == '-')) ++j;
        if (j < ascii.size() && isDigit(ascii[j])) {
            while (j < ascii.size() && isDigit(ascii[j])) ++j;
            i = j;
        }
    }
    const std::string number = ascii.substr(0, i);
    // Read in the C locale whatever the desktop's is, so "1.5" is one and a half
    // everywhere.
    static const locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(number.c_str(), nullptr, plain);
}

} // namespace

double Val(std::string_view text)
{
    const double v = readNumber(text);
    if (std::isinf(v)) raiseOverflow();
    return v;
}

double Int(double value) { return std::floor(value); }

Long InStr(std::string_view text, std::string_view sought)
{
    // An empty text has no position to give, not even for an empty sought text.
    if (text.empty()) return 0;
    // Count characters up to each byte match; one that starts inside a character
    // (only a malformed `sought` can) is not a match.
    long long index = 1;
    size_t pos = 0;
    for (size_t at = text.find(sought); at != std::string_view::npos; at = text.find(sought, at + 1)) {
        while (pos < at) {
            decode(text, pos);
            ++index;
        }
        if (pos == at) return Long(index);
    }
    return 0;
}

namespace {

// Full-width forms of the half-width katakana U+FF61..U+FF9F, in code order.
// clang-format off
constexpr char32_t kanaWide[] = {
    U'。', U'「', U'」', U'、', U'・', U'ヲ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ャ', U'ュ', U'ョ', U'ッ',
    U'ー', U'ア', U'イ', U'ウ', U'エ', U'オ', U'カ', U'キ', U'ク', U'ケ', U'コ', U'サ', U'シ', U'ス', U'セ',
    U'ソ', U'タ', U'チ', U'ツ', U'テ', U'ト', U'ナ', U'ニ', U'ヌ', U'ネ', U'ノ', U'ハ', U'ヒ', U'フ', U'ヘ',
    U'ホ', U'マ', U'ミ', U'ム', U'メ', U'モ', U'ヤ', U'ユ', U'ヨ', U'ラ', U'リ', U'ル', U'レ', U'ロ', U'ワ',
    U'ン', U'゛', U'゜',
};
// clang-format on

bool takesVoicing(char32_t wide)
{
    return (wide >= U'カ' && wide <= U'ト' && wide != U'ッ') || (wide >= U'ハ' && wide <= U'ホ') || wide == U'ウ';
}
bool takesSemiVoicing(char32_t wide) { return wide >= U'ハ' && wide <= U'ホ'; }

} // namespace

namespace detail {

char32_t decodeUtf8(std::string_view text, std::size_t& pos) { return decode(text, pos); }
void encodeUtf8(std::string& out, char32_t c) { encode(out, c); }

char32_t widenKana(char32_t c, std::string_view text, std::size_t& pos)
{
    const char32_t wide = kanaWide[c - 0xFF61];
    if (pos >= text.size()) return wide;
    std::size_t next = pos;
    const char32_t mark = decode(text, next);
    if (mark == 0xFF9E && takesVoicing(wide)) {
        pos = next;
        return wide == U'ウ' ? U'ヴ' : wide + 1;
    }
    if (mark == 0xFF9F && takesSemiVoicing(wide)) {
        pos = next;
        return wide + 2;
    }
    return wide;
}

} // namespace detail

std::string StrConv(std::string_view text, int conversion)
{
    if (conversion != Wide) throw RuntimeError(ErrorKind::InvalidValue, "StrConv conversion " + std::to_string(conversion));
    std::string out;
    out.reserve(text.size() * 3);
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = decode(text, pos);
        if (c == U' ') {
            c = U'　';
        } else if (c > 0x20 && c < 0x7F) {
            c = c - 0x21 + 0xFF01;
        } else if (detail::isHalfWidthKana(c)) {
            c = detail::widenKana(c, text, pos);
        }
        encode(out, c);
    }
    return out;
}

namespace {

template <typename Target> Target roundedTo(double value)
{
    if (std::isnan(value)) raiseOverflow();
    const double r = roundHalfEven(value);
    if (r < static_cast<double>(Target::min()) || r > static_cast<double>(Target::max())) raiseOverflow();
    return Target(static_cast<int>(r));
}

} // namespace

Integer toInteger(double value) { return roundedTo<Integer>(value); }
Long toLong(double value) { return roundedTo<Long>(value); }

Long ValClampedToLong(std::string_view text)
{
    const double v = std::clamp(readNumber(text), static_cast<double>(Long::min()), static_cast<double>(Long::max()));
    return toLong(v);
}

} // namespace forms
