#include "forms/core/remembered.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace forms::detail {

namespace {

// The file is laid out as the toolkit's settings files are, which earlier versions
// wrote: a "[pictures]" section with a "folder=" line.
constexpr std::string_view section = "[pictures]";
constexpr std::string_view key = "folder";
// Larger than anything the lessons write; a file past it is not theirs.
constexpr std::size_t largest = 64 * 1024;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool regular(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file's text if it is a regular file. Opened without waiting, so that a pipe
// put in its place cannot hold the lesson up, and checked again once open.
std::optional<std::string> readRegular(const std::string& path)
{
    if (!regular(path)) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st;
    std::string text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= largest) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() <= largest;) text.append(buffer, n);
    } else {
        ::close(fd);
        return std::nullopt;
    }
    ::close(fd);
    return text;
}

std::string trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// A value as the toolkit writes one: as it stands, or in quotes with "\\" and "\""
// escaped, as it writes a value with a comma, a semicolon or blanks at its ends.
std::string valueOf(std::string_view raw)
{
    const std::string text = trimmed(raw);
    std::string value;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            value += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
        } else {
            value += c;
        }
    }
    return value;
}

std::string written(const std::string& value)
{
    std::string line = std::string(key) + "=\"";
    for (const char c : value) {
        if (c == '\\' || c == '"') line += '\\';
        line += c;
    }
    return line + "\"";
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool isSection(const std::string& line) { return trimmed(line).starts_with('['); }

bool isKey(const std::string& line)
{
    const auto equals = line.find('=');
    return equals != std::string::npos && trimmed(std::string_view(line).substr(0, equals)) == key;
}

// Makes the folder and those above it that are missing, for the user alone.
bool makeFolders(const std::string& folder)
{
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const auto slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash))) return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// Where the settings are written: the file itself, or the regular file a link leads
// to; none if the name holds anything else.
std::optional<std::string> writableTarget(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return std::nullopt;
        const auto slash = path.find_last_of('/');
        if (!makeFolders(path.substr(0, slash))) return std::nullopt;
        return path;
    }
    if (S_ISREG(st.st_mode)) return path;
    if (!S_ISLNK(st.st_mode)) return std::nullopt;
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved) || !regular(resolved)) return std::nullopt;
    return std::string(resolved);
}

bool writeAll(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::optional<std::string> settingsPath()
{
    std::string base = environment("XDG_CONFIG_HOME");
    if (!base.starts_with('/')) {
        const std::string home = environment("HOME");
        if (!home.starts_with('/')) return std::nullopt;
        base = home + "/.config";
    }
    return base + "/kansuu-lessons/lessons.conf";
}

Remembered loadRemembered()
{
    Remembered remembered;
    const auto path = settingsPath();
    const auto text = path ? readRegular(*path) : std::nullopt;
    if (!text) return remembered;
    bool inSection = false;
    for (const std::string& line : linesOf(*text)) {
        if (isSection(line)) inSection = trimmed(line) == section;
        else if (inSection && isKey(line)) remembered.pictureFolder = valueOf(line.substr(line.find('=') + 1));
    }
    return remembered;
}

bool keepRemembered(const Remembered& remembered)
{
    for (const char c : remembered.pictureFolder)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    const auto path = settingsPath();
    const auto target = path ? writableTarget(*path) : std::nullopt;
    if (!target) return false;

    // Every other line of the file stays as it was.
    std::vector<std::string> lines = linesOf(readRegular(*target).value_or(""));
    std::size_t at = 0;
    while (at < lines.size() && trimmed(lines[at]) != section) ++at;
    if (at == lines.size()) {
        if (!lines.empty() && !trimmed(lines.back()).empty()) lines.emplace_back();
        lines.emplace_back(section);
        at = lines.size() - 1;
    }
    std::size_t i = at + 1;
    while (i < lines.size() && !isSection(lines[i]) && !isKey(lines[i])) ++i;
    if (i < lines.size() && isKey(lines[i])) lines[i] = written(remembered.pictureFolder);
    else lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), written(remembered.pictureFolder));
    std::string text;
    for (const std::string& line : lines) text += line + '\n';

    const std::string folder = target->substr(0, target->find_last_of('/'));
    std::string temporary = folder + "/.lessons.conf.XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // Looked at again just before: a name that has since become anything but a
    // regular file is not replaced.
    struct stat st;
    const bool stillFits = ::lstat(target->c_str(), &st) == 0 ? S_ISREG(st.st_mode) : errno == ENOENT;
    if (!ok || !stillFits || ::rename(temporary.c_str(), target->c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace forms::detail
