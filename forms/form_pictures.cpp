// The window's picture commands: copy, save and print.
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QStandardPaths>

#include "forms/detail/dialogs.h"
#include "forms/detail/native.h"
#include "forms/detail/notice.h"
#include "forms/detail/runtime_state.h"
#include "forms/detail/window_picture.h"
#include "forms/form.h"

namespace forms {

namespace {

// The Pictures folder if the desktop has one, else home; the lesson's name and the
// minute, so that pictures of one lesson sort by when they were taken.
QString suggestedPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    const QString name = QString::fromStdString(detail::runtime().program) + QLatin1Char('-') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")) + QStringLiteral(".png");
    return QDir(folder).filePath(name);
}

detail::Notice* findNotice(QWidget* window) { return window->findChild<detail::Notice*>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly); }

} // namespace

void Form::showNotice(const std::string& text)
{
    QWidget* window = native().widget;
    // Made at its first use, so that a window where none is used is as it always was.
    detail::Notice* notice = findNotice(window);
    if (!notice) notice = new detail::Notice(window);
    notice->show(QString::fromStdString(text));
}

std::string Form::notice() const
{
    const detail::Notice* notice = findNotice(native().widget);
    return notice && notice->isVisibleTo(native().widget) ? notice->text().toStdString() : std::string();
}

void Form::copyPicture()
{
    const detail::WindowPicture picture(*this);
    QGuiApplication::clipboard()->setImage(picture.image(zoom()));
    showNotice("画面をコピーしました");
}

void Form::savePicture()
{
    QWidget* window = native().widget;
    const QString path = detail::dialogs().savePath(window, suggestedPath());
    if (path.isEmpty()) return;
    const QString error = detail::WindowPicture(*this).save(path);
    if (!error.isEmpty()) {
        detail::dialogs().failed(window, QStringLiteral("保存できませんでした"), error);
        return;
    }
    showNotice("保存しました: " + QFileInfo(path).fileName().toStdString());
}

void Form::printPicture()
{
    QWidget* window = native().widget;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(caption()));
    if (!detail::dialogs().setUpPrinter(window, printer)) return;
    const QString error = detail::WindowPicture(*this).print(printer);
    if (!error.isEmpty()) {
        detail::dialogs().failed(window, QStringLiteral("印刷できませんでした"), error);
        return;
    }
    showNotice("印刷に送りました");
}

} // namespace forms
