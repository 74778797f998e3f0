#pragma once
// The text and number functions the lessons use. Texts are UTF-8; positions inside a
// text (InStr) count characters, not bytes.
#include <string>
#include <string_view>

#include "forms/integer.h"

namespace forms {

// A number's decimal text: a blank before a number that is not negative, "-" before
// one that is, a zero before a bare fraction, no "." in a whole number, at most 15
// significant digits (" 5", "-20", " 10.5", " 0.5").
std::string Str(double value);
std::string Str(Integer value);
std::string Str(Long value);

// Reads the longest leading decimal number after leading blanks (sign, digits, one
// ".", an exponent) and stops at the first other character; 0 where none stands.
// Full-width digits, signs, point and blanks read as their ASCII forms. A number too
// large for a double raises the overflow error.
double Val(std::string_view text);

// The largest whole number not above the value.
double Int(double value);

// Where `sought` first stands in `text`, counted in characters from 1; 0 if nowhere.
Long InStr(std::string_view text, std::string_view sought);

// Conversion 4 turns narrow characters into their wide forms: ASCII into the
// full-width block, blanks into ideographic blanks, half-width katakana into
// full-width katakana (a following voicing mark joins its kana).
inline constexpr int Wide = 4;
std::string StrConv(std::string_view text, int conversion);

// Conversions to the nearest whole number, halves to even; out of range (or not a
// number) raises the overflow error.
Integer toInteger(double value);
Long toLong(double value);

// A whole number typed by a pupil as a setting: the text read as Val reads it and
// converted to the nearest Long, where a number beyond the range, however far (even
// beyond a double's), gives the end of the range nearest it. "Too large" then means
// "as large as can be" and never stops the handler that reads it.
Long ValClampedToLong(std::string_view text);

} // namespace forms
