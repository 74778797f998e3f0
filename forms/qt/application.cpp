#include "forms/application.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <dlfcn.h>
#include <sys/socket.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>

#include "forms/core/opening.h"
#include "forms/core/pace_clock.h"
#include "forms/core/runtime_state.h"
#include "forms/form.h"
#include "forms/qt/accessible.h"
#include "forms/qt/desktop_identity.h"
#include "forms/qt/fonts.h"
#include "forms/qt/host.h"
#include "forms/qt/no_display.h"
#include "forms/qt/real_clock.h"
#include "forms/qt/zoom_style.h"

namespace forms {

struct Application::Qt {
    Qt(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
    double zoom = 1;
    bool fullScreen = false;
    std::string error; // what was wrong with the command line, if anything
};

namespace {

// --zoom F starts the window at that factor, --fullscreen starts it full screen.
void readOptions(const QStringList& arguments, double& zoom, bool& fullScreen, std::string& error)
{
    const double lowest = Form::zoomSteps[0], highest = Form::zoomSteps[std::size(Form::zoomSteps) - 1];
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--fullscreen")) {
            fullScreen = true;
        } else if (a == QLatin1String("--zoom") || a.startsWith(QLatin1String("--zoom="))) {
            QString value = a.mid(7);
            // The next argument is the value, unless it is another option.
            if (a == QLatin1String("--zoom") && i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--")))
                value = arguments[++i];
            if (value.isEmpty()) {
                error = "--zoom needs a factor after it, from " + QString::number(lowest).toStdString() + " to " +
                        QString::number(highest).toStdString() + ", such as --zoom 1.5";
                return;
            }
            bool ok = false;
            const double f = value.toDouble(&ok); // a decimal point, whatever the locale
            if (!ok || !(f >= lowest && f <= highest)) {
                error = "--zoom takes a factor from " + QString::number(lowest).toStdString() + " to " +
                        QString::number(highest).toStdString() + ", such as --zoom 1.5, not \"" + value.toStdString() + "\"";
                return;
            }
            zoom = f;
        } else {
            error = "unknown option \"" + a.toStdString() + "\"; the options are --zoom F and --fullscreen (--help tells more)";
            return;
        }
    }
}

// The name the program was started by, as a command's messages are signed: the
// installed name where it differs from the lesson's.
std::string commandName(int argc, char** argv, const char* program)
{
    if (argc < 1 || !argv[0] || !*argv[0]) return program;
    const char* slash = std::strrchr(argv[0], '/');
    return slash ? slash + 1 : argv[0];
}

// --help and --version are answered before anything else, with no display needed.
void answerHelpOrVersion(int argc, char** argv, const std::string& command)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("Usage: %s [--zoom F] [--fullscreen]\n"
                        "Opens the lesson's window.\n"
                        "  --zoom F       opens it enlarged by F, from 1 to 3, such as --zoom 1.5, or at\n"
                        "                 the largest step that fits the screen if F does not\n"
                        "  --fullscreen   opens it full screen, the lesson as large as the screen allows\n"
                        "  --help         shows this and ends\n"
                        "  --version      shows the version and ends\n"
                        "In the window: F11 full screen, Ctrl+plus and Ctrl+minus zoom, Ctrl+0 the\n"
                        "layout's own size, P pause, S slow motion, Ctrl+C copy, Ctrl+S save and\n"
                        "Ctrl+P print the window's picture; a right-click lists them all.\n"
                        "The manual page tells more.\n",
                        command.c_str());
            std::exit(0);
        }
        if (a == "--version") {
            std::printf("%s %s\n", command.c_str(), LESSONS_VERSION);
            std::exit(0);
        }
    }
}

// A step in full screen sends the X server a hundred kilobytes or so of pixels at once,
// which filled the connection's usual send buffer before the server had read it: the
// lesson then slept until it had, at most steps of a run. The buffer is made as large
// as the system lets a program make it (the kernel caps the size asked for). libxcb is
// already loaded by Qt's X platform, and is looked up rather than linked.
void widenXSendBuffer()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    using FileDescriptor = int (*)(xcb_connection_t*);
    const auto descriptor = reinterpret_cast<FileDescriptor>(dlsym(RTLD_DEFAULT, "xcb_get_file_descriptor"));
    if (!descriptor) return;
    const int size = 1 << 20;
    setsockopt(descriptor(x11->connection()), SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
}

} // namespace

void prepareApplication()
{
    // Qt fills text larger than 64 pixels on the screen from its glyphs' outlines, which
    // it reads shifted by the fraction of a pixel the last glyph drawn of that face was
    // placed at: a large label painted again would differ at its edges from the rest
    // of it still on the screen. From the glyph cache it comes out the same every time,
    // and faster; 512 pixels holds the largest label in full screen on an 8K screen.
    // Read when text is first drawn.
    if (qEnvironmentVariableIsEmpty("QT_MAX_CACHED_GLYPH_SIZE")) qputenv("QT_MAX_CACHED_GLYPH_SIZE", "512");
    // The lessons speak Japanese whatever the desktop's language, and so do the
    // toolkit's own dialogs and buttons (the save and print dialogs, "キャンセル").
    static QTranslator toolkit;
    if (toolkit.isEmpty() && toolkit.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&toolkit);
    // One look in every classroom, whatever the desktop's theme.
    QApplication::setStyle(new detail::ZoomStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    palette.setColor(QPalette::Text, QColor(0, 0, 0));
    palette.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    QApplication::setPalette(palette);
    QApplication::setFont(detail::fontFor(detail::platformDefaultFont));
    detail::prepareAccessibility();
    widenXSendBuffer();
}

Application::Application(int& argc, char** argv, const char* program)
{
    detail::useQtHost();
    detail::runtime().program = program;
    detail::runtime().command = commandName(argc, argv, program);
    answerHelpOrVersion(argc, argv, detail::runtime().command);
    // The lesson's time is the real clock's until the teacher pauses or slows it.
    // Installed before the window is built, since its timers take their beats from it.
    detail::runtime().clock = std::make_unique<detail::PaceClock>(std::make_unique<detail::RealClock>());
    // Qt joins the desktop's accessibility bus only if a screen reader runs when the
    // application object is made; a reader started later, as a pupil's often is,
    // would never find the lesson. With no reader listening, little is sent.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // With the window's image shared with the X server, Qt asks the server before
    // every repaint whether it has finished reading the last one: a round trip at each
    // step of a run. A step repaints a few small areas, which cost less to send.
    // Only the connection made here reads it; programs started later do not inherit it.
    const bool sendImages = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (sendImages) qputenv("QT_XCB_NO_MITSHM", "1");
    {
        const detail::NoDisplayGuard guard(detail::runtime().command.c_str(), argc, argv);
        qt_ = std::make_unique<Qt>(argc, argv);
    }
    if (sendImages) qunsetenv("QT_XCB_NO_MITSHM");
    detail::applyDesktopIdentity();
    prepareApplication();
    readOptions(QCoreApplication::arguments(), qt_->zoom, qt_->fullScreen, qt_->error);
}

Application::~Application() = default;

int Application::run(Form& form)
{
    if (!qt_->error.empty()) {
        std::fprintf(stderr, "%s: %s\n", detail::runtime().command.c_str(), qt_->error.c_str());
        return 2;
    }
    const bool opened = detail::openWindow(form, [&] {
        form.onZoomLimited = [](double wanted, double shown) {
            std::fprintf(stderr,
                         "%s: at --zoom %s the window would not fit the screen's free area; it opens at %s, "
                         "the largest step that fits (--fullscreen goes larger)\n",
                         detail::runtime().command.c_str(), QString::number(wanted).toUtf8().constData(),
                         QString::number(shown).toUtf8().constData());
        };
        form.setZoom(qt_->zoom);
        form.setFullScreen(qt_->fullScreen);
    });
    return opened ? QApplication::exec() : 0;
}

void later(int ms, std::function<void()> call)
{
    QTimer::singleShot(ms, ::Qt::PreciseTimer, QCoreApplication::instance(),
                       [call = std::move(call)] { detail::dispatch("a call made later", call); });
}

} // namespace forms
