#include "forms/qt/desktop_identity.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QString>

namespace forms::detail {

void applyDesktopIdentity()
{
    // The ID is the name of the menu entry, ID.desktop. On Wayland the desktop
    // file name becomes the window's application ID; on X11 Qt takes the
    // class of WM_CLASS from the application name, and the entry's
    // StartupWMClass names that class. Either way the taskbar finds the entry,
    // and with it the entry's name and icon.
    QFile id(QStringLiteral(":/lesson/desktop-id"));
    if (id.open(QIODevice::ReadOnly)) {
        const QString desktopId = QString::fromUtf8(id.readAll()).trimmed();
        QGuiApplication::setDesktopFileName(desktopId);
        QCoreApplication::setApplicationName(desktopId);
    }

    // The window's own icon (_NET_WM_ICON on X11), for desktops that show it
    // rather than the entry's, in every size drawn so none is scaled up.
    const QDir icons(QStringLiteral(":/lesson/icons"));
    QIcon icon;
    for (const QString& file : icons.entryList(QDir::Files)) icon.addFile(icons.filePath(file));
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

} // namespace forms::detail
