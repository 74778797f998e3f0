#include "forms/qt/desktop_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace forms::detail {

namespace {
std::unique_ptr<Dialogs>& installed()
{
    static std::unique_ptr<Dialogs> dialogs;
    return dialogs;
}

const QString pngFilter = QStringLiteral("PNG 画像 (*.png)");
const QString svgFilter = QStringLiteral("SVG 画像 (*.svg)");
const QString pdfFilter = QStringLiteral("PDF 文書 (*.pdf)");
} // namespace

Dialogs& dialogs()
{
    auto& d = installed();
    if (!d) d = std::make_unique<DesktopDialogs>();
    return *d;
}

void installDialogs(std::unique_ptr<Dialogs> replacement) { installed() = std::move(replacement); }

QString DesktopDialogs::savePath(QWidget* parent, const QString& suggested)
{
    QString filter = pngFilter;
    QString path =
        QFileDialog::getSaveFileName(parent, QStringLiteral("画面を保存"), suggested,
                                     pngFilter + QStringLiteral(";;") + svgFilter + QStringLiteral(";;") + pdfFilter, &filter);
    // A name typed without its ending takes the one of the kind chosen in the dialog.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += filter == svgFilter ? QStringLiteral(".svg") :
                filter == pdfFilter ? QStringLiteral(".pdf") :
                                      QStringLiteral(".png");
    return path;
}

bool DesktopDialogs::setUpPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("画面を印刷"));
    return dialog.exec() == QDialog::Accepted;
}

void DesktopDialogs::failed(QWidget* parent, const QString& title, const QString& message)
{
    QMessageBox::warning(parent, title, message);
}

} // namespace forms::detail
