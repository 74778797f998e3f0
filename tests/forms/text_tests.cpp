// The pure parts of the forms layer: checked whole numbers, number texts, text
// functions, conversions and colours. No window is needed.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "forms/color.h"
#include "forms/integer.h"
#include "forms/text.h"

namespace {

using namespace forms;

// Runs `f` and tells whether it raised the runtime's overflow error (and no other).
template <typename F> bool overflows(F&& f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.kind() == ErrorKind::Overflow;
    }
    return false;
}

// Checked whole numbers -------------------------------------------------------

TEST(Checked, ArithmeticAtTheEdgesOfTheRange)
{
    EXPECT_EQ((Integer(32766) + 1).value(), 32767);
    EXPECT_EQ((Integer(-32767) - 1).value(), -32768);
    EXPECT_EQ((Integer(181) * 181).value(), 32761);
    EXPECT_EQ((-Integer(32767)).value(), -32767);
    EXPECT_EQ((Long(2147483646) + 1).value(), 2147483647);
    EXPECT_EQ((Long(46340) * 46340).value(), 2147395600);
    // An Integer joins a Long formula as a Long, so the Long range applies.
    EXPECT_EQ((Integer(32767) + Long(1)).value(), 32768);
    EXPECT_EQ((Long(Integer(200)) * 200).value(), 40000);
}

TEST(Checked, ResultsOutOfRangeOverflow)
{
    EXPECT_TRUE(overflows([] { return Integer(32767) + 1; }));
    EXPECT_TRUE(overflows([] { return Integer(-32768) - 1; }));
    EXPECT_TRUE(overflows([] { return Integer(200) * 200; }));
    EXPECT_TRUE(overflows([] { return -Integer(-32768); }));
    EXPECT_TRUE(overflows([] {
        Integer i = 32760;
        i += 8;
        return i;
    }));
    EXPECT_TRUE(overflows([] { return Long(2147483647) + 1; }));
    EXPECT_TRUE(overflows([] { return Long(-2147483647) - 2; }));
    EXPECT_TRUE(overflows([] { return Long(65536) * 65536; }));
    EXPECT_TRUE(overflows([] { return -Long(std::numeric_limits<std::int32_t>::min()); }));
}

TEST(Checked, LiteralsOutOfRangeOverflow)
{
    EXPECT_TRUE(overflows([] { return Integer(32768); }));
    EXPECT_TRUE(overflows([] { return Integer(-32769); }));
    EXPECT_EQ(Integer(-32768).value(), -32768);
    // Wider than an int: must not wrap into range on its way in.
    const long long big = 2147483648LL, small = -2147483649LL, huge = 4294967296LL + 5;
    EXPECT_TRUE(overflows([&] { return Long(big); }));
    EXPECT_TRUE(overflows([&] { return Long(small); }));
    EXPECT_TRUE(overflows([&] { return Integer(huge); }));
}

TEST(Checked, IntDivTruncatesTowardZero)
{
    struct Case {
        int a, b, quotient;
    };
    for (const Case c : {Case{7, 2, 3}, {-7, 2, -3}, {7, -2, -3}, {-7, -2, 3}, {1, 5, 0}, {-1, 5, 0}}) {
        EXPECT_EQ(intDiv(Integer(c.a), Integer(c.b)).value(), c.quotient) << c.a << " \\ " << c.b;
        EXPECT_EQ(intDiv(Long(c.a), Long(c.b)).value(), c.quotient) << c.a << " \\ " << c.b;
    }
    EXPECT_TRUE(overflows([] { return intDiv(Integer(-32768), Integer(-1)); }));
    EXPECT_TRUE(overflows([] { return intDiv(Long(5), Long(0)); }));
}

// Str and Val -----------------------------------------------------------------

TEST(Str, SignBlankLeadingZeroAndNoPointInWholeNumbers)
{
    struct Case {
        double value;
        const char* text;
    };
    for (const Case c : {Case{5, " 5"},
                         {-20, "-20"},
                         {10.5, " 10.5"},
                         {0.5, " 0.5"},
                         {-0.5, "-0.5"},
                         {0, " 0"},
                         {-0.0, " 0"},
                         {245, " 245"},
                         {1.0 / 8, " 0.125"},
                         {0.1 + 0.2, " 0.3"}}) {
        EXPECT_EQ(Str(c.value), c.text) << c.value;
    }
    EXPECT_EQ(Str(Integer(-32768)), "-32768");
    EXPECT_EQ(Str(Long(2147483647)), " 2147483647");
}

TEST(Val, ReadsTheLongestLeadingDecimalNumber)
{
    struct Case {
        const char* text;
        double value;
    };
    // clang-format off
    for (const Case c : {
             Case{"20", 20},        {"  -5", -5},         {"+7", 7},           {"10.5", 10.5},    {".5", 0.5},
             {"5.", 5},             {"1.2.3", 1.2},       {"12abc", 12},       {"5秒", 5},        {"3 4", 3},
             {"1e3", 1000},         {"2.5E-1", 0.25},     {"1e+2x", 100},      {"1e", 1},         {"1e+", 1},
             {"4ex", 4},            {"abc", 0},           {"", 0},             {"-", 0},          {".", 0},
             {"+.", 0},             {"- 5", 0},           {"&H10", 0},         {"0x10", 0},       {"inf", 0},
             {"nan", 0},            {"秒5", 0},
             // Full-width as a Japanese input method types it, and the ideographic blank.
             {"２０", 20},           {"－５", -5},           {"１．５", 1.5},       {"　２０", 20},      {"\u3000 7", 7},
             {"＋３ｍ", 3},
         }) {
        EXPECT_EQ(Val(c.text), c.value) << '"' << c.text << '"';
    }
    // clang-format on
}

TEST(Val, ReadsEveryFullWidthDigit)
{
    constexpr const char* digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    std::string all;
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(Val(digits[d]), d) << digits[d];
        EXPECT_EQ(Val(std::string("１") + digits[d]), 10 + d) << "１" << digits[d];
        all += digits[d];
    }
    EXPECT_EQ(Val(all), 123456789);
}

TEST(Val, NumberTooLargeForADoubleOverflows)
{
    EXPECT_TRUE(overflows([] { return Val("1e400"); }));
    EXPECT_TRUE(overflows([] { return Val("-1e400"); }));
    EXPECT_EQ(Val("1e-400"), 0);
}

TEST(Val, ReadsBackWhatStrWrote)
{
    for (double x : {0.0, 5.0, -20.0, 10.5, 0.5, -0.5, 0.1, 3.14159, 245.0, 1e20, -1.5e-7, 123456789012345.0, 2147483647.0})
        EXPECT_EQ(Val(Str(x)), x) << Str(x);
    // The largest doubles round up past the largest double at 15 digits; what Str
    // writes for them must still read back, not overflow.
    constexpr double largest = std::numeric_limits<double>::max();
    for (double x : {largest, -largest}) {
        const std::string s = Str(x);
        EXPECT_FALSE(overflows([&] { return Val(s); })) << s;
        EXPECT_NEAR(Val(s) / x, 1, 1e-14) << s;
    }
}

// Int, InStr, StrConv ---------------------------------------------------------

TEST(Int, FloorsTowardsMinusInfinity)
{
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Int(-0.5), -1);
    EXPECT_EQ(Int(-2), -2);
    EXPECT_EQ(Int(1.6), 1);
}

TEST(InStr, CountsCharactersFromOne)
{
    struct Case {
        const char* text;
        const char* sought;
        int at;
    };
    for (const Case c : {Case{"秒.5", ".", 2},
                         {"abc", "c", 3},
                         {"abcabc", "bc", 2},
                         {"abc", "x", 0},
                         {"", "a", 0},
                         {"１２秒３", "秒", 3},
                         {"ランナー", "ナー", 3},
                         {"a", "abc", 0},
                         // An empty text holds nothing, not even an empty text; a byte
                         // match inside a character is no match.
                         {"", "", 0},
                         {"abc", "", 1},
                         {"é", "\xA9", 0},
                         {"éa\xA9", "\xA9", 3}}) {
        EXPECT_EQ(InStr(c.text, c.sought).value(), c.at) << c.text << " / " << c.sought;
    }
}

TEST(StrConv, WideMakesAsciiAndHalfWidthKanaFullWidth)
{
    struct Case {
        const char* text;
        const char* wide;
    };
    for (const Case c : {Case{" 100", "　１００"},
                         {"-5", "－５"},
                         {"A~z", "Ａ～ｚ"},
                         {"ﾗﾝﾅｰ", "ランナー"},
                         {"ｶﾞ", "ガ"},
                         {"ﾊﾟ", "パ"},
                         {"ﾎﾞﾎﾟ", "ボポ"},
                         {"ｳﾞ", "ヴ"},
                         {"ﾄﾞﾂﾞ", "ドヅ"},
                         // A mark after a kana that cannot take it stays a mark of its own.
                         {"ｱﾞ", "ア゛"},
                         {"ｶﾟ", "カ゜"},
                         {"ﾞ", "゛"},
                         {"秒", "秒"},
                         {"ア", "ア"},
                         {"", ""}}) {
        EXPECT_EQ(StrConv(c.text, Wide), c.wide) << c.text;
    }
}

// Conversions to whole numbers ------------------------------------------------

TEST(RoundToWhole, NearestWithHalvesToEven)
{
    struct Case {
        double value;
        int rounded;
    };
    for (const Case c : {Case{0.5, 0},
                         {1.5, 2},
                         {2.5, 2},
                         {-2.5, -2},
                         {-0.5, 0},
                         {1.4, 1},
                         {1.6, 2},
                         {-1.6, -2},
                         {32767.4, 32767},
                         {-32768.5, -32768}}) {
        EXPECT_EQ(toInteger(c.value).value(), c.rounded) << c.value;
        EXPECT_EQ(toLong(c.value).value(), c.rounded) << c.value;
    }
    EXPECT_EQ(toLong(2147483647.4).value(), 2147483647);
    EXPECT_EQ(toLong(-2147483648.5).value(), -2147483647 - 1);
}

TEST(RoundToWhole, OutOfRangeOrNotANumberOverflows)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (double v : {32767.5, -32768.6, 40000.0, std::nan(""), inf}) EXPECT_TRUE(overflows([v] { return toInteger(v); })) << v;
    for (double v : {2147483647.5, -2147483648.6, 1e300, std::nan(""), -inf})
        EXPECT_TRUE(overflows([v] { return toLong(v); })) << v;
}

// A typed setting beyond the range stands for the nearest end of it; within the range
// it reads as Val and toLong would.
TEST(RoundToWhole, TypedTextsBeyondALongGiveItsNearestEnd)
{
    const std::string tooLargeForADouble = "9" + std::string(400, '9');
    struct Case {
        std::string text;
        long long value;
    } cases[] = {
        {"99999999999", 2147483647},
        {"-99999999999", -2147483648LL},
        {"2147483647.4", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483649", -2147483648LL},
        {"1e400", 2147483647},
        {"-1e400", -2147483648LL},
        {tooLargeForADouble, 2147483647},
        {"\uFF19\uFF19\uFF19\uFF19\uFF19\uFF19\uFF19\uFF19\uFF19\uFF19", 2147483647},
        {"20", 20},
        {"1.6", 2},
        {"-5", -5},
        {"abc", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ValClampedToLong(c.text).value(), c.value) << c.text;
}

// Colours ---------------------------------------------------------------------

TEST(Colors, ClassicPaletteIsBlueGreenRed)
{
    EXPECT_EQ(QBColor(0), Color(0x00000000));
    EXPECT_EQ(QBColor(1), Color(0x00800000));
    EXPECT_EQ(QBColor(2), Color(0x00008000));
    EXPECT_EQ(QBColor(4), Color(0x00000080));
    EXPECT_EQ(QBColor(12), Color(0x000000FF));
    EXPECT_EQ(QBColor(15), Color(0x00FFFFFF));
    EXPECT_EQ(QBColor(1).blue(), 0x80);
    EXPECT_EQ(QBColor(1).red(), 0);
    EXPECT_THROW(QBColor(16), RuntimeError);
    EXPECT_THROW(QBColor(-1), RuntimeError);
}

TEST(Colors, SystemColoursResolveToFixedValues)
{
    EXPECT_TRUE(SystemColor::WindowBackground.isSystem());
    EXPECT_EQ(SystemColor::WindowBackground.resolved(), Color::rgb(255, 255, 255));
    EXPECT_EQ(SystemColor::WindowText.resolved(), Color::rgb(0, 0, 0));
    EXPECT_FALSE(Color(0x00FFC0C0).isSystem());
    EXPECT_EQ(Color(0x00FFC0C0).resolved(), Color(0x00FFC0C0));
}

} // namespace

namespace {

// Qt puts the desktop's locale in force; a decimal comma there must not reach the
// lessons' numbers.
TEST(Str, DecimalPointStaysAPointUnderAnyLocale)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* found = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if ((found = std::setlocale(LC_NUMERIC, name))) break;
    if (!found) {
        // Most machines have only the C locales compiled; make a German one of our own
        // from the locale sources, where they are installed.
        // Once set, the locale lives in memory, so its folder goes at once, made or not.
        char dir[] = "/tmp/lessons-locale-XXXXXX";
        if (mkdtemp(dir)) {
            if (std::system(("localedef -i de_DE -f UTF-8 " + std::string(dir) + "/de_DE.UTF-8 >/dev/null 2>&1").c_str()) == 0) {
                setenv("LOCPATH", dir, 1);
                found = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
                unsetenv("LOCPATH");
            }
            std::filesystem::remove_all(dir);
        }
    }
    if (!found) GTEST_SKIP() << "no locale with a decimal comma is installed or can be made";
    const std::string shown = forms::Str(10.5);
    const double read = forms::Val("1.5");
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(shown, " 10.5");
    EXPECT_EQ(read, 1.5);
}

} // namespace
