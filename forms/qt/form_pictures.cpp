// The window's picture commands: copy, save and print.
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "forms/core/pace_clock.h"
#include "forms/core/remembered.h"
#include "forms/core/runtime_state.h"
#include "forms/form.h"
#include "forms/qt/dialogs.h"
#include "forms/qt/form_window.h"
#include "forms/qt/native.h"
#include "forms/qt/notice.h"
#include "forms/qt/window_picture.h"

namespace forms {

namespace {

// Where pictures were last saved, kept for the next time the lesson runs as well:
// a teacher saving pictures for a worksheet saves them all in one folder.
QString rememberedFolder() { return QFile::decodeName(detail::loadRemembered().pictureFolder.c_str()); }

void rememberFolder(const QString& folder)
{
    detail::Remembered remembered = detail::loadRemembered();
    remembered.pictureFolder = QFile::encodeName(folder).toStdString();
    // Not kept is not worth a word to the teacher: the dialog opens elsewhere next time.
    detail::keepRemembered(remembered);
}

// The lesson's name and the minute, so that pictures of one lesson sort by when they
// were taken: the name offered for a saved picture and for a print job.
QString pictureName()
{
    return QString::fromStdString(detail::runtime().program) + QLatin1Char('-') +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm"));
}

// The folder saved to last if it is still there, else the Pictures folder if the
// desktop has one, else home.
QString suggestedFolder()
{
    QString folder = rememberedFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    return folder;
}

QString suggestedPath() { return QDir(suggestedFolder()).filePath(pictureName() + QStringLiteral(".png")); }

// The print dialog offers a file in the folder it starts in, when that is inside
// home, and no other folder unless the printer already names a file, which would
// also make printing to a file its first choice over the printers. So it starts in
// the suggested folder, and names a file there only where no printer is set up.
class PrintFolder {
public:
    explicit PrintFolder(QPrinter& printer) : before_(QDir::currentPath())
    {
        const QString folder = suggestedFolder();
        QDir::setCurrent(folder);
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            printer.setOutputFileName(QDir(folder).filePath(printer.docName() + QStringLiteral(".pdf")));
    }
    ~PrintFolder() { QDir::setCurrent(before_); }
    PrintFolder(const PrintFolder&) = delete;
    PrintFolder& operator=(const PrintFolder&) = delete;

private:
    QString before_;
};

detail::Notice* findNotice(QWidget* window)
{
    return window->findChild<detail::Notice*>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly);
}

} // namespace

namespace detail {

void showNotice(QWidget* window, const std::string& text)
{
    // Made at its first use, so that a window where none is used is as it always was.
    detail::Notice* notice = findNotice(window);
    if (!notice) notice = new detail::Notice(window);
    notice->show(QString::fromStdString(text));
}

std::string noticeIn(QWidget* window)
{
    const detail::Notice* notice = findNotice(window);
    return notice && notice->isVisibleTo(window) ? notice->text().toStdString() : std::string();
}

void copyPicture(Form& form, QWidget* window)
{
    const detail::WindowPicture picture(form);
    QGuiApplication::clipboard()->setImage(picture.image(form.zoom()));
    showNotice(window, "画面をコピーしました");
}

// Saving and printing hold the lesson still from the key press until the dialogs
// close, so that the picture kept is the one on the screen when the key was pressed;
// a drop would otherwise go on falling behind the dialog.
void savePicture(Form& form, QWidget* window)
{
    const detail::PaceClock::Hold still;
    const QString path = detail::dialogs().savePath(window, suggestedPath());
    if (path.isEmpty()) return;
    const QString error = detail::WindowPicture(form).save(path);
    if (!error.isEmpty()) {
        detail::dialogs().failed(window, QStringLiteral("保存できませんでした"), error);
        return;
    }
    rememberFolder(QFileInfo(path).absolutePath());
    showNotice(window, "保存しました: " + QFileInfo(path).fileName().toStdString());
}

void printPicture(Form& form, QWidget* window)
{
    const detail::PaceClock::Hold still;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(pictureName());
    {
        const PrintFolder folder(printer);
        if (!detail::dialogs().setUpPrinter(window, printer)) return;
    }
    const detail::WindowPicture picture(form);
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    const QString error = toFile ? picture.printToFile(printer) : picture.print(printer);
    if (!error.isEmpty()) {
        detail::dialogs().failed(window, QStringLiteral("印刷できませんでした"), error);
        return;
    }
    if (toFile) showNotice(window, "PDF ファイルに印刷しました: " + QFileInfo(printer.outputFileName()).fileName().toStdString());
    else showNotice(window, "印刷に送りました");
}

} // namespace detail

} // namespace forms
