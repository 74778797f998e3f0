/*
 * Explains a system error by looking it up in one table of common reasons, either by its number or
 * by finding the system's words for it inside a message. Both ways take the first entry that
 * matches and fall back to the system's words alone.
 */
#include "forms/core/system_error.h"

#include <array>
#include <cerrno>
#include <cstring>

#include <locale.h>

namespace forms::detail {

namespace {

struct Reason {
    int error;
    std::string_view japanese;
};

// clang-format off
constexpr std::array reasons = {
    Reason{EACCES,       "この場所に書き込む権限がありません"},
    Reason{EPERM,        "この場所に書き込む権限がありません"},
    Reason{ENOSPC,       "ディスクがいっぱいです"},
    Reason{EDQUOT,       "使える容量の上限に達しました"},
    Reason{ENOENT,       "保存先のフォルダーが見つかりません"},
    Reason{ENOTDIR,      "保存先のフォルダーが見つかりません"},
    Reason{EROFS,        "この場所は読み取り専用です"},
    Reason{ENAMETOOLONG, "名前が長すぎます"},
};
// clang-format on

// The system's words for an error: in the language the program runs in, and in the
// untranslated English that some libraries pass on instead.
std::string localWords(int error) { return std::strerror(error); }

std::string englishWords(int error)
{
    // Made once and kept for the life of the program; if it can't be made, the local words stand
    // in.
    static const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t{});
    return plain ? strerror_l(error, plain) : localWords(error);
}

std::string joined(std::string_view japanese, std::string_view words)
{
    std::string said(japanese);
    if (!words.empty()) said.append("（").append(words).append("）");
    return said;
}

} // namespace

std::string systemReason(int error)
{
    for (const Reason& r : reasons)
        if (r.error == error) return joined(r.japanese, localWords(error));
    return localWords(error);
}

std::string systemReason(std::string_view words)
{
    // The words may sit anywhere in the message, and the whole message goes into the brackets.
    // Empty known words are skipped because an empty string is found in every text and would match
    // at once.
    for (const Reason& r : reasons)
        for (const std::string& known : {localWords(r.error), englishWords(r.error)})
            if (!known.empty() && words.find(known) != std::string_view::npos) return joined(r.japanese, words);
    return std::string(words);
}

} // namespace forms::detail
