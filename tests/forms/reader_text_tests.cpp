// Captions and printed texts as a screen reader says them.
#include <gtest/gtest.h>

#include <string>

#include "forms/reader.h"

namespace {

TEST(ReaderText, BlanksOfTheLayoutAndHalfWidthKatakana)
{
    struct Case {
        const char* caption;
        const char* said;
    };
    // clang-format off
    for (const Case c : {
             Case{" 列　車 自動", "列車 自動"},              // letters spaced out, a blank before the mode
             {" 列車・ﾗﾝﾅｰ 自動", "列車・ランナー 自動"},    // half-width katakana widened
             {"列車・自動車　自動", "列車・自動車 自動"},     // an ideographic blank between words
             {"グ　ラ　フ", "グラフ"},
             {"位　　 置", "位置"},
             {"ボールを   落とす", "ボールを 落とす"},         // a run of blanks is one
             {" 1秒 5ｍ", "1秒5メートル"},                   // the place of a number's sign; a unit said as a word
             {"-2秒-5ｍ", "-2秒-5メートル"},
             {"(ｍ)", "(メートル)"},
             {"20　　　 40　　　 60", "20 40 60"},           // numbers apart stay apart
             {"ｶﾞｯｺｳ", "ガッコウ"},                         // a sound mark joins its letter
             {"４．関数(q.Zanvo)", "４．関数(q.Zanvo)"},       // full-width and ASCII left alone
             {"　 ", ""},
         })
        // clang-format on
        EXPECT_EQ(forms::readerText(c.caption), c.said) << c.caption;
}

} // namespace
