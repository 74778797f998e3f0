#include "forms/qt/no_display.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace forms::detail {

namespace {

struct Held {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

const char* programName = "lesson";
// The toolkit's own options that choose where the window opens, as given.
std::string platformOption, displayOption;
QtMessageHandler previous = nullptr;
std::vector<Held> held;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Which display the toolkit tried, in the words a teacher can act on: an option on the
// command line before the environment, as the toolkit takes them. With the X
// platform asked for, it is the display that could not be reached.
std::string displayTried()
{
    auto isX = [](const std::string& platform) { return platform == "xcb" || platform.starts_with("xcb:"); };
    if (!platformOption.empty() && !isX(platformOption))
        return "the display platform \"" + platformOption + "\" (-platform) cannot be used";
    if (const std::string platform = environment("QT_QPA_PLATFORM");
        platformOption.empty() && !platform.empty() && !isX(platform))
        return "the display platform \"" + platform + "\" (QT_QPA_PLATFORM) cannot be used";
    if (!displayOption.empty()) return "the display \"" + displayOption + "\" (-display) cannot be reached";
    const std::string x = environment("DISPLAY"), wayland = environment("WAYLAND_DISPLAY");
    if (!x.empty()) return "the display \"" + x + "\" (DISPLAY) cannot be reached";
    if (!wayland.empty()) return "the display \"" + wayland + "\" (WAYLAND_DISPLAY) cannot be used, and DISPLAY is not set";
    return "no display is set (DISPLAY is empty)";
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // The only fatal message while the application is being made is the one
        // saying that no display could be opened.
        const std::string line = std::string(programName) + ": cannot open the lesson's window: " + displayTried() +
                                 ". Start the lesson from a desktop session.\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({type, context.file ? context.file : "", context.function ? context.function : "",
                    context.category ? context.category : "", context.line, text});
}

} // namespace

NoDisplayGuard::NoDisplayGuard(const char* program, int argc, char** argv)
{
    programName = program;
    // Read before the toolkit takes its options out of the arguments; it reads
    // "--platform" as "-platform".
    platformOption.clear();
    displayOption.clear();
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view a = argv[i];
        if (a.starts_with("--")) a.remove_prefix(1);
        if (a == "-platform") platformOption = argv[++i];
        else if (a == "-display") displayOption = argv[++i];
    }
    previous = qInstallMessageHandler(handler);
}

NoDisplayGuard::~NoDisplayGuard()
{
    qInstallMessageHandler(previous);
    std::vector<Held> messages;
    messages.swap(held);
    for (const Held& m : messages) {
        const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                         m.function.empty() ? nullptr : m.function.c_str(), m.category.c_str());
        if (previous) previous(m.type, context, m.text);
    }
}

} // namespace forms::detail
