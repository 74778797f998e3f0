#include "forms/qt/window_picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include "forms/core/system_error.h"
#include "forms/form.h"
#include "forms/qt/native.h"
#include "forms/qt/notice.h"
#include "forms/qt/pace_badge.h"
#include "forms/qt/relay_paint_engine.h"
#include "forms/qt/svg_document.h"
#include "forms/qt/zoom.h"

namespace forms::detail {

namespace {

// `reason` may be the system's words, which the teacher is told in Japanese; `again`
// is what to do once another place or name is chosen.
QString cannotWrite(const QString& path, const QString& reason, const QString& again)
{
    return QStringLiteral("「%1」に書き込めませんでした。\n%2\n\n別の場所か名前を選んで、%3")
        .arg(path, QString::fromStdString(systemReason(reason.toStdString())), again);
}

QString writeError(const QString& path, const QString& reason)
{
    return cannotWrite(path, reason, QStringLiteral("もう一度保存してください。"));
}

QString printError(const QString& path, const QString& reason)
{
    return cannotWrite(path, reason, QStringLiteral("もう一度印刷してください。"));
}

// Writes all of `bytes` to `fd`; false with errno set if the system refused. A write
// that the disk has room for only in part comes back short; the next one, for the
// rest, gets the system's reason.
bool writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// The file a save replaces: where a link to a regular file leads, as QSaveFile does.
QString replaced(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
}

// Writes `bytes` to `path` as a file of no name in its folder, given a name only
// when whole, beside the earlier file, and then renamed over it: a kill leaves the
// earlier file, where a temporary file with a name stayed behind after one. Empty when done, else the system's reason; std::nullopt where
// the folder's file system makes no file without a name.
std::optional<QString> writeUnnamed(const QString& path, const QByteArray& bytes)
{
    const QString target = replaced(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return std::nullopt;
        return qt_error_string(errno);
    }
    auto failed = [fd] {
        const QString reason = qt_error_string(errno);
        ::close(fd);
        return reason;
    };
    // A file written over keeps who may read it.
    struct stat earlier;
    if (::stat(QFile::encodeName(target).constData(), &earlier) == 0 && S_ISREG(earlier.st_mode))
        ::fchmod(fd, earlier.st_mode & 07777);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) return failed();
    // Linked in under a hidden name of its own and renamed over the earlier file at
    // once: a kill between the two, a moment of two calls, leaves that hidden file,
    // which the next save of the name takes away.
    const QFileInfo info(target);
    const QByteArray named = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".saving";
    const QByteArray handle = "/proc/self/fd/" + QByteArray::number(fd);
    ::unlink(named.constData());
    if (::linkat(AT_FDCWD, handle.constData(), AT_FDCWD, named.constData(), AT_SYMLINK_FOLLOW) != 0) return failed();
    if (::rename(named.constData(), QFile::encodeName(target).constData()) != 0) {
        const QString reason = failed();
        ::unlink(named.constData());
        return reason;
    }
    ::close(fd);
    return QString();
}

// Writes `bytes` to `path` through a temporary file renamed into place when whole.
// Empty when done, else the system's reason.
QString writeWhole(const QString& path, const QByteArray& bytes)
{
    // A pipe or a device under the name, or at the end of a link from it, is never
    // replaced by the picture.
    struct stat there;
    if (::stat(QFile::encodeName(path).constData(), &there) == 0 && !S_ISREG(there.st_mode))
        return QStringLiteral("ここにあるのは普通のファイルではないため、置き換えられません。");
    if (const std::optional<QString> done = writeUnnamed(path, bytes)) return *done;
    QSaveFile file(path);
    // Each write goes to the system at once: a buffer handed on later lost the error
    // of a full disk, and the part written was kept as the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            // Read before the file is given up, which clears its error.
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        done += n;
    }
    if (!file.commit()) return file.errorString();
    return {};
}

// Qt's widgets paint themselves as drawing operations only through a painter that
// scales; one that only moves gets them as a picture of the screen's pixels. A vector
// file is therefore drawn in units that are never the window's own.
double vectorUnits(double zoom) { return zoom == 2 ? 4 : 2; }

// The notice of a command just done and the sign of a paused or slowed lesson tell the
// teacher about the window; they are not part of the lesson's picture.
bool partOfTheLesson(const QWidget* widget)
{
    return !dynamic_cast<const Notice*>(widget) && !dynamic_cast<const PaceBadge*>(widget);
}

} // namespace

QSize WindowPicture::layoutSize() const { return {form_.clientWidth(), form_.clientHeight()}; }

double WindowPicture::pngFactor() const { return std::max(2.0, form_.zoom()); }

void WindowPicture::paint(QPainter& painter, double factor) const
{
    QWidget* window = form_.native().widget;
    const double zoom = form_.zoom();
    const QSize shown(static_cast<int>(std::lround(form_.clientWidth() * zoom)),
                      static_cast<int>(std::lround(form_.clientHeight() * zoom)));
    const QRect area(QPoint(form_.originX(), form_.originY()), shown);
    // The region handed to render is all the clipping wanted. A painter that already
    // clips makes render pass that clip to the paint engine for every widget, and the
    // PDF engine then keeps one widget's clip for the next: whole pictures and the
    // left of a frame's caption went missing from a saved PDF.
    painter.save();
    painter.scale(factor / zoom, factor / zoom);
    const VectorPass pass;
    // The window itself, then each of the lesson's own widgets over it in their
    // stacking order, leaving out what the window shows only for a while about itself.
    window->render(&painter, QPoint(), QRegion(area), QWidget::RenderFlags());
    for (QObject* object : window->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || child->isHidden() || !partOfTheLesson(child)) continue;
        const QRect part = child->geometry() & area;
        if (part.isEmpty()) continue;
        child->render(&painter, child->pos() - area.topLeft(), QRegion(part.translated(-child->pos())), QWidget::DrawChildren);
    }
    painter.restore();
}

QImage WindowPicture::image(double factor) const
{
    const QSize size(static_cast<int>(std::lround(form_.clientWidth() * factor)),
                     static_cast<int>(std::lround(form_.clientHeight() * factor)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paint(p, factor);
    p.end();
    return image;
}

QString WindowPicture::save(const QString& path) const
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const Made made = suffix == QLatin1String("svg")                                    ? svg() :
                      suffix == QLatin1String("pdf")                                    ? pdf() :
                      suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? raster("JPEG") :
                      suffix == QLatin1String("bmp")                                    ? raster("BMP") :
                                                                                          raster("PNG");
    if (!made.unmade.isEmpty()) return writeError(path, made.unmade);
    const QString reason = writeWhole(path, made.bytes);
    return reason.isEmpty() ? QString() : writeError(path, reason);
}

WindowPicture::Made WindowPicture::raster(const char* format) const
{
    Made made;
    QBuffer buffer(&made.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A photograph's compression blurs thin lines and text; this much keeps them.
    if (qstrcmp(format, "JPEG") == 0) writer.setQuality(95);
    if (!writer.write(image(pngFactor())))
        made.unmade = QStringLiteral("%1 画像を作れませんでした（%2）。").arg(QLatin1String(format), writer.errorString());
    return made;
}

bool WindowPicture::writes(const QString& suffix)
{
    static const QStringList kinds = {QStringLiteral("png"), QStringLiteral("svg"),  QStringLiteral("pdf"),
                                      QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp")};
    return kinds.contains(suffix.toLower());
}

WindowPicture::Made WindowPicture::svg() const
{
    Made made;
    const double units = vectorUnits(form_.zoom());
    SvgDocument svg(layoutSize(), units, QString::fromStdString(form_.caption()));
    {
        QPainter p;
        if (!p.begin(&svg)) return {{}, QStringLiteral("SVG 画像を作れませんでした。")};
        paint(p, units);
    }
    QBuffer buffer(&made.bytes);
    buffer.open(QIODevice::WriteOnly);
    svg.write(buffer);
    return made;
}

WindowPicture::Made WindowPicture::pdf() const
{
    Made made;
    QBuffer buffer(&made.bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(QString::fromStdString(form_.caption()));
    // One page the size of the window at 96 dots per inch, with no margins.
    pdf.setPageLayout(
        QPageLayout(QPageSize(QSizeF(layoutSize()) * 72.0 / 96.0, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    QPainter p;
    if (!p.begin(&pdf)) return {{}, QStringLiteral("PDF 文書を作れませんでした。")};
    paint(p, pdf.resolution() / 96.0);
    if (!p.end()) return {{}, QStringLiteral("PDF 文書を作れませんでした。")};
    return made;
}

void WindowPicture::fillPage(QPainter& painter, QSizeF page) const
{
    const double factor = std::min(page.width() / form_.clientWidth(), page.height() / form_.clientHeight());
    painter.translate((page.width() - form_.clientWidth() * factor) / 2, (page.height() - form_.clientHeight() * factor) / 2);
    paint(painter, factor);
}

QString WindowPicture::print(QPrinter& printer) const
{
    QPainter p;
    if (!p.begin(&printer))
        return QStringLiteral("プリンターを使えませんでした。プリンターの設定を確かめて、もう一度印刷してください。");
    // The painter starts at the corner of the printable area.
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    {
        RelayDevice drawing(p);
        QPainter relayed(&drawing);
        fillPage(relayed, page);
    }
    if (!p.end()) return QStringLiteral("印刷を終えられませんでした。プリンターの設定を確かめて、もう一度印刷してください。");
    return {};
}

QString WindowPicture::printToFile(const QPrinter& printer) const
{
    const QString path = printer.outputFileName();
    // Written as a saved PDF is, so that a file already there is replaced only by a
    // whole one: the printer's own engine writes straight over it and never says
    // that a write failed.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        QPainter p;
        if (!p.begin(&pdf)) return printError(path, QStringLiteral("PDF 文書を作れませんでした。"));
        fillPage(p, printer.pageLayout().paintRectPixels(printer.resolution()).size());
        if (!p.end()) return printError(path, QStringLiteral("PDF 文書を作れませんでした。"));
    }
    const QString reason = writeWhole(path, bytes);
    return reason.isEmpty() ? QString() : printError(path, reason);
}

} // namespace forms::detail
