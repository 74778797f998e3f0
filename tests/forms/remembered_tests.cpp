// What the lessons keep for the user between runs, in a scratch home: kept and read
// back, and never a wait or a write where something other than a regular file stands
// in the settings file's place.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>

#include "forms/core/remembered.h"

namespace {

namespace fs = std::filesystem;
using forms::detail::keepRemembered;
using forms::detail::loadRemembered;
using forms::detail::Remembered;
using forms::detail::settingsPath;

std::string text(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RememberedSettings : public ::testing::Test {
protected:
    // A home of the test's own, in the build, emptied before and after.
    const fs::path home = fs::path(SCRATCH_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const fs::path file = home / ".config/kansuu-lessons/lessons.conf";
    std::optional<std::string> savedHome, savedConfig;

    void SetUp() override
    {
        for (auto [name, saved] : {std::pair{"HOME", &savedHome}, std::pair{"XDG_CONFIG_HOME", &savedConfig}})
            if (const char* v = std::getenv(name)) *saved = v;
        fs::remove_all(home);
        fs::create_directories(file.parent_path());
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override
    {
        for (auto [name, saved] : {std::pair{"HOME", &savedHome}, std::pair{"XDG_CONFIG_HOME", &savedConfig}})
            saved->has_value() ? setenv(name, (*saved)->c_str(), 1) : unsetenv(name);
        fs::remove_all(home);
    }
};

TEST_F(RememberedSettings, AFolderIsKeptAndReadBackAndTheRestOfTheFileStays)
{
    ASSERT_EQ(settingsPath(), file.string());
    fs::remove_all(home / ".config");
    EXPECT_EQ(loadRemembered().pictureFolder, "") << "nothing before anything was kept";
    const std::string folder = "/home/先生/写真 \"二組\"; a\\b, c";
    ASSERT_TRUE(keepRemembered({folder}));
    EXPECT_EQ(loadRemembered().pictureFolder, folder);
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::group_all, fs::perms::none)
        << "the folder made is the user's alone";

    // Another program's lines in the file stay.
    std::ofstream(file) << "[General]\nother=1\n\n[pictures]\nfolder=/old\n\n[later]\nx=2\n";
    ASSERT_TRUE(keepRemembered({"/new"}));
    EXPECT_EQ(text(file), "[General]\nother=1\n\n[pictures]\nfolder=\"/new\"\n\n[later]\nx=2\n");
    EXPECT_EQ(fs::directory_entry(file.parent_path()).path(), file.parent_path());
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file left beside it";
}

TEST_F(RememberedSettings, TheToolkitsOwnLayoutOfTheFileIsRead)
{
    const std::pair<const char*, const char*> cases[] = {
        {"[pictures]\nfolder=/home/u/写真\n", "/home/u/写真"},
        {"[General]\na=b\n[pictures]\nfolder=\"/home/u/a, b\"\n", "/home/u/a, b"},
        {"[pictures]\nfolder = \" /x \\\"y\\\" \\\\z\"\n", " /x \"y\" \\z"},
        {"[other]\nfolder=/not/this\n", ""},
    };
    for (const auto& [written, read] : cases) {
        std::ofstream(file) << written;
        EXPECT_EQ(loadRemembered().pictureFolder, read) << written;
    }
}

// A pipe, a socket or a device where the file should be, or at the end of a link
// from it: nothing is read, nothing waits, nothing is written over it.
TEST_F(RememberedSettings, OnlyARegularFileIsReadOrWritten)
{
    struct Thing {
        const char* name;
        bool (*make)(const fs::path&);
        fs::file_type type;
    };
    const Thing things[] = {
        {"pipe", [](const fs::path& p) { return mkfifo(p.c_str(), 0600) == 0; }, fs::file_type::fifo},
        {"socket",
         [](const fs::path& p) {
             // Bound by its name in its folder: a socket's whole path is kept short.
             const fs::path here = fs::current_path();
             fs::current_path(p.parent_path());
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             p.filename().string().copy(address.sun_path, sizeof address.sun_path - 1);
             const int s = socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound = bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             close(s);
             fs::current_path(here);
             return bound;
         },
         fs::file_type::socket},
        // A device of the scratch home's own, the null device's numbers, where it
        // may be made: never one of the system's.
        {"device", [](const fs::path& p) { return mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
         fs::file_type::character},
    };
    for (const Thing& thing : things)
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(std::string(thing.name) + (linked ? " behind a link" : ""));
            fs::remove_all(file.parent_path());
            fs::create_directories(file.parent_path());
            const fs::path target = linked ? home / thing.name : file;
            if (!thing.make(target)) {
                if (std::string(thing.name) == "device") continue; // not allowed here
                FAIL() << "could not make the " << thing.name;
            }
            if (linked) fs::create_symlink(target, file);

            auto reading = std::async(std::launch::async, [] { return loadRemembered(); });
            if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
                ADD_FAILURE() << "reading the settings waits for the " << thing.name;
                // Lets the waiting reader go, so that the test can end.
                close(open(target.c_str(), O_WRONLY | O_NONBLOCK));
            }
            EXPECT_EQ(reading.get().pictureFolder, "");
            EXPECT_FALSE(keepRemembered({"/somewhere"}));
            EXPECT_EQ(fs::symlink_status(target).type(), thing.type) << "left as it was";
            if (linked) {
                EXPECT_TRUE(fs::is_symlink(file)) << "the link is left too";
            }
            EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
                << "no temporary file left";
        }
}

// As a dotfile manager keeps it: the settings file a link to a file elsewhere.
TEST_F(RememberedSettings, ALinkToARegularFileKeepsWorking)
{
    const fs::path kept = home / "dotfiles/lessons.conf";
    fs::create_directories(kept.parent_path());
    std::ofstream(kept) << "[pictures]\nfolder=/before\n";
    fs::create_symlink(kept, file);
    EXPECT_EQ(loadRemembered().pictureFolder, "/before");
    ASSERT_TRUE(keepRemembered({"/after"}));
    EXPECT_TRUE(fs::is_symlink(file)) << "the link stays a link";
    EXPECT_EQ(text(kept), "[pictures]\nfolder=\"/after\"\n");
    EXPECT_EQ(loadRemembered().pictureFolder, "/after");
}

TEST_F(RememberedSettings, WithoutAHomeNothingIsRemembered)
{
    const fs::path here = fs::current_path();
    fs::current_path(home);
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        SCOPED_TRACE(value ? value : "unset");
        value ? setenv("HOME", value, 1) : unsetenv("HOME");
        EXPECT_EQ(settingsPath(), std::nullopt);
        EXPECT_FALSE(keepRemembered({"/somewhere"}));
        EXPECT_EQ(loadRemembered().pictureFolder, "");
    }
    fs::current_path(here);
    EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 1) << "only the .config made by the test";
}

} // namespace
