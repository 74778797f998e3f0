// Saving and printing when the system fails them: a disk that fills up during the
// write and a kill in the middle of one. The file already there stays whole, nothing
// is left beside it, and the teacher is told the system's reason.
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <random>
#include <thread>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "scripted_dialogs.h"
#include "small_form.h"

namespace {

using namespace formstest;

// Before main, while the process has one thread: a mount namespace of the process's
// own, so that a file system mounted in it goes with the process however it ends, a
// kill on a timeout included.
const bool ownMounts = [] {
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0) return false;
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}();

// A tmpfs of `size` at the test's mount point, unmounted when done.
class Tmpfs {
public:
    explicit Tmpfs(const char* size)
    {
        const std::string options = std::string("size=") + size + ",mode=0700";
        mounted_ = ownMounts && mount("lessons-test", SCRATCH_MOUNT, "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~Tmpfs()
    {
        if (mounted_) umount2(SCRATCH_MOUNT, MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    QString path(const char* name) const { return QDir(QStringLiteral(SCRATCH_MOUNT)).filePath(QString::fromUtf8(name)); }
    QStringList files() const
    {
        return QDir(QStringLiteral(SCRATCH_MOUNT)).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    bool mounted_ = false;
};

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// Fills the disk that holds `path`, then frees `room` bytes of it.
bool fill(const QString& path, qint64 room)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray block(4096, 'x');
    while (f.write(block) == block.size()) {}
    f.close();
    return f.resize(std::max<qint64>(0, f.size() - room));
}

class FullDisk : public SmallForm {
protected:
    InstalledDialogs dialogs;
    void SetUp() override
    {
        SmallForm::SetUp();
        form->print("0秒 0ｍ");
    }
};

TEST_F(FullDisk, AWriteThatFillsTheDiskKeepsTheEarlierFileAndSaysWhy)
{
    struct Case {
        const char* name;
        bool print;
        const char* title;
    };
    const Case cases[] = {
        {"picture.png", false, "保存できませんでした"},
        {"picture.svg", false, "保存できませんでした"},
        {"picture.pdf", false, "保存できませんでした"},
        {"printed.pdf", true, "印刷できませんでした"},
    };
    // The system's words, as Qt gives them in the lessons' language.
    const std::string full = qt_error_string(ENOSPC).toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Tmpfs disk("1m");
        if (!disk.mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here: " << std::strerror(errno);
        const QString target = disk.path(c.name);
        const QByteArray earlier = "the picture saved before";
        ASSERT_TRUE(write(target, earlier));
        // Room for the first pages of the file, not for the whole.
        ASSERT_TRUE(fill(disk.path("filler"), 4096));

        dialogs->failure.clear();
        if (c.print) {
            dialogs->printTo = target;
            form->printPicture();
        } else {
            dialogs->answer = target;
            form->savePicture();
        }
        const std::string failure = dialogs->failure.toStdString();
        EXPECT_TRUE(dialogs->failure.startsWith(QString::fromUtf8(c.title) + QLatin1Char('\n'))) << failure;
        EXPECT_TRUE(dialogs->failure.contains(target)) << "names the file: " << failure;
        EXPECT_NE(failure.find(full), std::string::npos) << "gives the system's reason: " << failure;
        EXPECT_EQ(failure.find("キャンセル"), std::string::npos) << failure;
        EXPECT_EQ(form->notice(), "") << "no confirmation of what failed";
        EXPECT_EQ(contents(target), earlier) << "the earlier file stays as it was";
        EXPECT_EQ(disk.files(), (QStringList{QStringLiteral("filler"), QString::fromUtf8(c.name)})) << "nothing left beside it";
    }
}

// The helper prints to `target` over and over; it dies with the test.
pid_t startPrinting(const QString& target, int& out)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const QByteArray path = target.toLocal8Bit();
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(1);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(PRINT_LOOP, PRINT_LOOP, path.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    out = pipeEnds[0];
    return child;
}

TEST(PrintKilled, AKillDuringAPrintToAFileLeavesTheEarlierFileWhole)
{
    const Tmpfs disk("64m");
    std::optional<QTemporaryDir> fallback;
    if (!disk.mounted()) fallback.emplace();
    auto path = [&](const char* name) {
        return disk.mounted() ? disk.path(name) : QDir(fallback->path()).filePath(QString::fromUtf8(name));
    };
    const QString target = path("printed.pdf");
    const QByteArray earlier = "%PDF-1.4 the picture printed before\n%%EOF\n";
    ASSERT_TRUE(write(target, earlier));

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, 80);
    SCOPED_TRACE("seed " + std::to_string(seed));
    int replaced = 0;
    for (int round = 0; round < 8; ++round) {
        int out = -1;
        const pid_t child = startPrinting(target, out);
        ASSERT_GT(child, 0);
        // Several prints begin before the kill, so that it can land in any of them.
        char dots[4];
        ASSERT_EQ(read(out, dots, 1), 1) << "the printer started";
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(out);
        const QByteArray now = contents(target);
        if (now == earlier) continue;
        ++replaced;
        EXPECT_TRUE(now.startsWith("%PDF-") && now.trimmed().endsWith("%%EOF"))
            << "round " << round << ": a whole PDF or the earlier file, not " << now.size() << " bytes cut off";
    }
    // A kill between linking the whole file in and renaming it over the earlier one
    // leaves it under its hidden name, which the next print to that name takes away.
    QStringList left = QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    left.removeOne(QStringLiteral(".printed.pdf.saving"));
    EXPECT_EQ(left, QStringList{QStringLiteral("printed.pdf")}) << "no temporary file left beside it";
    std::printf("seed %u: %d of 8 kills came after a whole print\n", seed, replaced);
}

} // namespace
