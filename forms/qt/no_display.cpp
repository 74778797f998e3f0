#include "forms/qt/no_display.h"

#include <cstdio>
#include <cstdlib>
#include <string>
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
QtMessageHandler previous = nullptr;
std::vector<Held> held;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Which display the toolkit tried, in the words a teacher can act on.
std::string displayTried()
{
    if (const std::string platform = environment("QT_QPA_PLATFORM"); !platform.empty())
        return "the display platform \"" + platform + "\" (QT_QPA_PLATFORM) cannot be used";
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

NoDisplayGuard::NoDisplayGuard(const char* program)
{
    programName = program;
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
