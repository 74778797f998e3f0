// Prints what the core's text, number and colour functions give for a table of
// inputs. Built once natively and once for the browser, the two outputs must be
// the same text: the browser's library has no floating-point to_chars, and its
// stand-in must write every number as the native one does.
#include <cstdio>
#include <exception>
#include <string>

#include "forms/color.h"
#include "forms/integer.h"
#include "forms/text.h"

using namespace forms;

namespace {

template <typename F> void line(const char* what, F f)
{
    try {
        std::printf("%s -> [%s]\n", what, f().c_str());
    } catch (const std::exception& e) {
        std::printf("%s -> error %s\n", what, e.what());
    }
}

} // namespace

int main()
{
    const double numbers[] = {0,
                              -0.0,
                              5,
                              -20,
                              10.5,
                              0.5,
                              -0.5,
                              1.0 / 3,
                              2.0 / 3,
                              1e15,
                              1e16,
                              1.5e20,
                              1e-5,
                              1.25e-7,
                              123456789012345.6,
                              0.1 + 0.2,
                              1.79769313486231e308,
                              -1.7976931348623157e308,
                              4.9e-324,
                              60.0 / 7};
    for (double n : numbers) {
        char what[40];
        std::snprintf(what, sizeof what, "Str %.17g", n);
        line(what, [&] { return Str(n); });
        line(what, [&] { return Str(Val(Str(n))); });
    }
    const char* texts[] = {"", " 12", "-3.5", "1e3", "1e", "01", "40", "12.0", "１２．５", "abc", "1e400", " +7x"};
    for (const char* t : texts) {
        const std::string what = std::string("Val ") + t;
        line(what.c_str(), [&] { return Str(Val(t)); });
    }
    const double rounded[] = {0.5, 1.5, 2.5, -2.5, 32767.4, 32767.5, -32768.5, 2147483647.4, 2147483648.0};
    for (double r : rounded) {
        char what[40];
        std::snprintf(what, sizeof what, "round %.17g", r);
        line(what, [&] { return Str(toInteger(r)); });
        line(what, [&] { return Str(toLong(r)); });
    }
    line("Integer 32767 + 1", [] { return Str(Integer(32767) + Integer(1)); });
    line("InStr", [] { return Str(InStr("列車・ﾗﾝﾅｰ", "ﾗﾝ")); });
    line("StrConv", [] { return StrConv("ab 12ｶﾞ", Wide); });
    line("QBColor 1", [] { return std::to_string(QBColor(1).value); });
    return 0;
}
