// bench_firstpaint WIDTH HEIGHT X,Y,RRGGBB [X,Y,RRGGBB...] -- PROGRAM [ARGS...]
//
// Starts PROGRAM and watches the X display for its window: a viewable top-level
// window of WIDTH × HEIGHT whose pixels at the given places (window pixels) have the
// given colours, each within a small tolerance. Prints first_paint_ms, the time from
// just before exec to the first sight of that window, then ends the program.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Probe {
    int x, y;
    unsigned long rgb;
};

bool near(unsigned long a, unsigned long b)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > 24) return false;
    }
    return true;
}

// A window that is not viewable any more between two requests is no error here.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

bool painted(Display* display, Window window, const std::vector<Probe>& probes)
{
    for (const Probe& probe : probes) {
        XImage* image = XGetImage(display, window, probe.x, probe.y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return false;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        if (!near(pixel, probe.rgb)) return false;
    }
    return true;
}

bool found(Display* display, int width, int height, const std::vector<Probe>& probes)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return false;
    bool seen = false;
    for (unsigned int i = 0; i < count && !seen; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display, children[i], &a)) continue;
        if (a.map_state == IsViewable && a.width == width && a.height == height) seen = painted(display, children[i], probes);
    }
    if (children) XFree(children);
    return seen;
}

} // namespace

int main(int argc, char** argv)
{
    int sep = 1;
    while (sep < argc && std::strcmp(argv[sep], "--") != 0) ++sep;
    if (sep < 4 || sep + 1 >= argc) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT X,Y,RRGGBB... -- PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    std::vector<Probe> probes;
    for (int i = 3; i < sep; ++i) {
        Probe p{};
        if (std::sscanf(argv[i], "%d,%d,%lx", &p.x, &p.y, &p.rgb) != 3) {
            std::fprintf(stderr, "%s: a probe is X,Y,RRGGBB, not %s\n", argv[0], argv[i]);
            return 2;
        }
        probes.push_back(p);
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(ignoreErrors);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[sep + 1], argv + sep + 1);
        std::perror("exec");
        _exit(127);
    }
    int status = 1;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        if (found(display, width, height, probes)) {
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::printf("first_paint_ms=%.3f\n", ms);
            status = 0;
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "%s: the program ended before its window showed\n", argv[0]);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (status != 0) std::fprintf(stderr, "%s: no painted window within 20 s\n", argv[0]);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return status;
}
