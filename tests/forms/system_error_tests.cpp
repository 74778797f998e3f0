// Why a file could not be written, as the teacher reads it: the common reasons in
// Japanese, the system's words kept after them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "forms/core/system_error.h"

namespace {

using forms::detail::systemReason;

struct ReasonCase {
    int error;
    std::string japanese; // empty: the system's words alone
};

TEST(SystemReason, CommonReasonsAreSaidInJapaneseWithTheSystemsWordsAfter)
{
    const ReasonCase cases[] = {
        {EACCES, "この場所に書き込む権限がありません"},
        {EPERM, "この場所に書き込む権限がありません"},
        {ENOSPC, "ディスクがいっぱいです"},
        {EDQUOT, "使える容量の上限に達しました"},
        {ENOENT, "保存先のフォルダーが見つかりません"},
        {ENOTDIR, "保存先のフォルダーが見つかりません"},
        {EROFS, "この場所は読み取り専用です"},
        {ENAMETOOLONG, "名前が長すぎます"},
        {EMFILE, ""},
    };
    for (const ReasonCase& c : cases) {
        const std::string words = std::strerror(c.error);
        const std::string expected = c.japanese.empty() ? words : c.japanese + "（" + words + "）";
        EXPECT_EQ(systemReason(c.error), expected) << words;
        // The same from the words alone, also inside a sentence of a library's own.
        EXPECT_EQ(systemReason(words), expected) << words;
        const std::string sentence = "Cannot open /x/y.png: " + words;
        EXPECT_EQ(systemReason(sentence), c.japanese.empty() ? sentence : c.japanese + "（" + sentence + "）");
    }
}

TEST(SystemReason, WordsItDoesNotKnowAreKeptAsTheyAre)
{
    EXPECT_EQ(systemReason(std::string_view("Unknown error")), "Unknown error");
    EXPECT_EQ(systemReason(std::string_view()), "");
}

} // namespace
