#include <vector>

#include <QString>

#include "forms/core/reader_speech.h"
#include "forms/qt/accessible.h"
#include "forms/reader.h"

namespace forms {

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); }
bool isHalfWidthKatakana(QChar c) { return c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F; }

// Half-width katakana and their sound marks become the full-width letters they
// stand for (ｶﾞ one letter ガ); every other character stays as it is, full-width
// digits and letters included.
QString widenKatakana(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        if (!isHalfWidthKatakana(text[i])) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isHalfWidthKatakana(text[end])) ++end;
        out += text.mid(i, end - i).normalized(QString::NormalizationForm_KC);
        i = end;
    }
    return out;
}

} // namespace

std::string readerText(std::string_view caption)
{
    const QString text = widenKatakana(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    // Words, and whether the blanks before each were a single ASCII blank.
    std::vector<QString> words;
    std::vector<bool> singleBlankBefore;
    QString word;
    int blanks = 0;
    bool onlyAscii = true;
    for (QChar c : text) {
        if (isBlank(c)) {
            ++blanks;
            onlyAscii = onlyAscii && c == QLatin1Char(' ');
            continue;
        }
        if (blanks > 0 && !word.isEmpty()) {
            words.push_back(word);
            word.clear();
        }
        if (word.isEmpty()) singleBlankBefore.push_back(blanks == 1 && onlyAscii);
        blanks = 0;
        onlyAscii = true;
        word += c;
    }
    if (!word.isEmpty()) words.push_back(word);
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    QString out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            const QString& before = words[i - 1];
            // The layouts space out short words letter by letter ("グ　ラ　フ",
            // " 列　車"): two letters standing alone side by side are one word.
            const bool spacedLetters = before.size() == 1 && words[i].size() == 1;
            // A number's text keeps a blank where a minus would stand; printed after a
            // word ("1秒 5ｍ") it is no pause.
            const bool signPlace = singleBlankBefore[i] && isDigit(words[i][0]) && !isDigit(before.back());
            if (!spacedLetters && !signPlace) out += QLatin1Char(' ');
        }
        out += words[i];
    }
    return detail::spokenUnits(out.toStdString());
}

namespace detail {
QString readerName(const std::string& caption) { return QString::fromStdString(readerText(caption)); }
} // namespace detail

} // namespace forms
