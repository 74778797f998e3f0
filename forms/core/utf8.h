#pragma once
// Private to the forms core: UTF-8 read and written a character at a time, and the
// half-width katakana in their full-width forms, for the texts that StrConv and the
// reader's names make.
#include <cstddef>
#include <string>
#include <string_view>

namespace forms::detail {

// Decodes one character at `pos`, moving `pos` past it. Malformed bytes read as
// themselves, one at a time, so no input can stop the scan.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);
void encodeUtf8(std::string& out, char32_t c);

// Whether `c` is one of the half-width katakana and their marks, U+FF61..U+FF9F.
constexpr bool isHalfWidthKana(char32_t c) { return c >= 0xFF61 && c <= 0xFF9F; }

// The full-width form of the half-width `c`, just decoded before `pos`. A sound mark
// after a letter that takes it joins that letter into one character, and `pos` moves
// past the mark.
char32_t widenKana(char32_t c, std::string_view text, std::size_t& pos);

} // namespace forms::detail
