/*
 * Builds the QApplication, gives it a fixed style, palette and font, then drives a form through
 * Load, showing and the event loop. The constructor's order matters: the desktop identity and look
 * are applied once the QApplication exists. Load and delayed calls both go through
 * detail::dispatch.
 */
#include "forms/application.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include "forms/detail/desktop_identity.h"
#include "forms/detail/fonts.h"
#include "forms/detail/runtime_state.h"
#include "forms/form.h"

namespace forms {

struct Application::Qt {
    // QApplication keeps the reference to argc, so the caller's variable must outlive this object.
    Qt(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

void prepareApplication()
{
    // One look in every classroom, whatever the desktop's theme.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    palette.setColor(QPalette::Text, QColor(0, 0, 0));
    palette.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    QApplication::setPalette(palette);
    QApplication::setFont(detail::fontFor(detail::platformDefaultFont));
}

Application::Application(int& argc, char** argv, const char* program)
{
    detail::runtime().program = program;
    qt_ = std::make_unique<Qt>(argc, argv);
    detail::applyDesktopIdentity();
    prepareApplication();
}

// Defined here, where Qt is a complete type, because unique_ptr needs that to delete it.
Application::~Application() = default;

int Application::run(Form& form)
{
    detail::dispatch("Load of Form1", form.onLoad);
    // Load may already have ended the program; quitting has no effect before exec() starts, so the
    // loop must not be entered.
    if (detail::runtime().ending) return 0;
    form.show();
    return QApplication::exec();
}

void later(int ms, std::function<void()> call)
{
    // The application instance is the context object, so a call still pending when it is destroyed
    // is dropped.
    QTimer::singleShot(ms, ::Qt::PreciseTimer, QCoreApplication::instance(),
                       [call = std::move(call)] { detail::dispatch("a call made later", call); });
}

} // namespace forms
