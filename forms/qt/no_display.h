#pragma once
// Private to the forms layer: what a lesson does when it has no desktop to open its
// window on.

namespace forms::detail {

// While it lives, the toolkit's messages are held back. If the toolkit finds no
// display it can reach, the program says so in one plain line, naming the display it
// tried, and ends with status 1: the toolkit's own words would send a teacher off to
// reinstall, and its abort would leave a core dump. When the guard goes, the messages
// it held are handed on as they came.
class NoDisplayGuard {
public:
    // `argv` holds the toolkit's own options, such as -display and -platform.
    NoDisplayGuard(const char* program, int argc, char** argv);
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;
};

} // namespace forms::detail
