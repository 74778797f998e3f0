// The harness on the desktop's widgets, offscreen unless a display is named.
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/qt/host.h"
#include "forms/qt/native.h"
#include "forms/testing/pupil_backend.h"

namespace forms::testing::backend {

void prepare()
{
    static int argc = 1;
    static char name[] = "lesson-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        prepareApplication();
        return a;
    }();
    static_cast<void>(app);
    detail::useQtHost();
}

void runPending()
{
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->processEvents(QEventLoop::AllEvents);
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void clearWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void click(Windowed& control)
{
    QWidget* widget = control.native().widget;
    // Not on the screen, as before the window is shown.
    if (!widget || !widget->isVisible()) return;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->click();
}

void close(Form& form)
{
    if (QWidget* window = form.native().widget) window->close();
}

} // namespace forms::testing::backend
