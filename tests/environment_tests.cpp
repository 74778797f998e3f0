// Under CTest every test program gets the whole environment that tests/CMakeLists.txt
// gives it: the headless platform on its screen, scale 1, and the sanitizers' options
// with the leak suppressions. Handed over as one list it once arrived cut to its first
// entry, so the sanitizer build reported the font library's leaks as failures of every
// test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

TEST(TestEnvironment, CTestHandsEveryTestTheWholeEnvironment)
{
    if (variable("LESSONS_TEST_ENVIRONMENT") != "1") GTEST_SKIP() << "not run by CTest";
    // Headless, on a screen described in a file that is there.
    const std::string platform = variable("QT_QPA_PLATFORM"), screen = "offscreen:configfile=";
    ASSERT_EQ(platform.rfind(screen, 0), 0u) << platform;
    EXPECT_TRUE(std::ifstream(platform.substr(screen.size())).good()) << platform;
    EXPECT_EQ(variable("QT_SCALE_FACTOR"), "1");
    // The leak suppressions, in a file that is there.
    const std::string leaks = variable("LSAN_OPTIONS"), key = "suppressions=";
    ASSERT_EQ(leaks.rfind(key, 0), 0u) << leaks;
    const std::string file =
        leaks.substr(key.size(), leaks.find(':') == std::string::npos ? std::string::npos : leaks.find(':') - key.size());
    EXPECT_TRUE(std::ifstream(file).good()) << file;
    EXPECT_NE(variable("UBSAN_OPTIONS").find("halt_on_error=1"), std::string::npos) << variable("UBSAN_OPTIONS");
}

} // namespace
