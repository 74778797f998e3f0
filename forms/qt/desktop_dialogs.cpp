#include "forms/qt/desktop_dialogs.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include "forms/qt/window_picture.h"
#include "forms/qt/zoom.h"

namespace forms::detail {

namespace {
std::unique_ptr<Dialogs>& installed()
{
    static std::unique_ptr<Dialogs> dialogs;
    return dialogs;
}

// On a projector a dialog is as large as the lesson, where the toolkit draws it: its
// text at the lesson's zoom, and its size grown as much, within the screen. Some
// dialogs keep a size of their own that their text alone does not change.
void growWithTheLesson(QDialog& dialog, const QWidget* lesson)
{
    const double zoom = zoomOf(lesson);
    const QSize plain = dialog.sizeHint();
    dialog.setFont(zoomedFont(lesson));
    if (zoom == 1) return;
    QSize size = dialog.sizeHint().expandedTo(plain * zoom);
    if (const QScreen* screen = lesson ? lesson->screen() : nullptr)
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    dialog.resize(size);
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

QString savedName(const QString& typed, const QString& ending)
{
    // A name pasted from elsewhere may bring a line break, which no file name wants.
    QString name;
    for (const QChar c : typed)
        if (c.category() != QChar::Other_Control) name += c;
    // A name typed without an ending of a kind written takes the one of the kind chosen
    // in the dialog ("a.gif" would have been PNG data under a name that says GIF); one
    // that ends in a dot only wants the ending's letters.
    if (!WindowPicture::writes(QFileInfo(name).suffix()) && !name.isEmpty())
        name += name.endsWith(QLatin1Char('.')) ? ending : QLatin1Char('.') + ending;
    return name;
}

namespace {

// The toolkit's dialog, which sees to a name before it takes it: a name too long for
// the folder made Return do nothing at all.
class SaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        const QFileInfo typed(chosen.value(0));
        if (chosen.isEmpty() || typed.isDir()) return QFileDialog::accept();
        const QString filter = selectedNameFilter();
        const QString name = savedName(typed.fileName(), filter == svgFilter ? QStringLiteral("svg") :
                                                         filter == pdfFilter ? QStringLiteral("pdf") :
                                                                               QStringLiteral("png"));
        if (name.isEmpty()) return;
        const QString folder = typed.absolutePath();
        long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
        if (longest <= 0) longest = 255;
        const qsizetype length = QFile::encodeName(name).size();
        if (length > longest) {
            QMessageBox::warning(
                this, QStringLiteral("名前が長すぎます"),
                QStringLiteral("この名前は長すぎて、ファイルの名前にできません（%1 バイト、この場所では %2 バイトまで）。\n\n"
                               "短い名前にして、もう一度保存してください。")
                    .arg(length)
                    .arg(longest));
            return;
        }
        if (name != typed.fileName()) selectFile(QDir(folder).filePath(name));
        QFileDialog::accept();
    }
};

} // namespace

QString DesktopDialogs::savePath(QWidget* parent, const QString& suggested)
{
    SaveDialog dialog(parent, QStringLiteral("画面を保存"), suggested,
                      pngFilter + QStringLiteral(";;") + svgFilter + QStringLiteral(";;") + pdfFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The toolkit's own dialog everywhere, which the checks of a name above reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectFile(suggested);
    growWithTheLesson(dialog, parent);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

bool DesktopDialogs::setUpPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("画面を印刷"));
    growWithTheLesson(dialog, parent);
    return dialog.exec() == QDialog::Accepted;
}

void DesktopDialogs::failed(QWidget* parent, const QString& title, const QString& message)
{
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
    growWithTheLesson(box, parent);
    box.exec();
}

} // namespace forms::detail
