#include <string>
#include <vector>

#include "forms/core/reader_speech.h"
#include "forms/core/utf8.h"
#include "forms/reader.h"

namespace forms {

namespace {

bool isBlank(char32_t c) { return c == U' ' || c == U'　'; }
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

} // namespace

std::string readerText(std::string_view caption)
{
    // Words, and whether the blanks before each were a single ASCII blank.
    std::vector<std::u32string> words;
    std::vector<bool> singleBlankBefore;
    std::u32string word;
    int blanks = 0;
    bool onlyAscii = true;
    for (std::size_t pos = 0; pos < caption.size();) {
        char32_t c = detail::decodeUtf8(caption, pos);
        if (isBlank(c)) {
            ++blanks;
            onlyAscii = onlyAscii && c == U' ';
            continue;
        }
        if (detail::isHalfWidthKana(c)) c = detail::widenKana(c, caption, pos);
        if (blanks > 0 && !word.empty()) {
            words.push_back(word);
            word.clear();
        }
        if (word.empty()) singleBlankBefore.push_back(blanks == 1 && onlyAscii);
        blanks = 0;
        onlyAscii = true;
        word += c;
    }
    if (!word.empty()) words.push_back(word);
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            const std::u32string& before = words[i - 1];
            // The layouts space out short words letter by letter ("グ　ラ　フ",
            // " 列　車"): two letters standing alone side by side are one word.
            const bool spacedLetters = before.size() == 1 && words[i].size() == 1;
            // A number's text keeps a blank where a minus would stand; printed after a
            // word ("1秒 5ｍ") it is no pause.
            const bool signPlace = singleBlankBefore[i] && isDigit(words[i][0]) && !isDigit(before.back());
            if (!spacedLetters && !signPlace) out += ' ';
        }
        for (char32_t c : words[i]) detail::encodeUtf8(out, c);
    }
    return detail::spokenUnits(out);
}

} // namespace forms
