// The window's picture saved and printed, with the desktop's dialogs answered by the
// test: each file whole where it was asked for and nothing else left beside it, drawn
// again at its own size, and a clear message when it cannot be written.
#include <unistd.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "forms/qt/window_picture.h"
#include "scripted_dialogs.h"
#include "small_form.h"

namespace {

using namespace formstest;

class Pictures : public SmallForm {
protected:
    QTemporaryDir folder;
    QTemporaryDir settings;
    InstalledDialogs dialogs;

    void SetUp() override
    {
        SmallForm::SetUp();
        form->setDrawWidth(2);
        form->line(150, 120, 310, 120, magenta);
        form->setForeColor(black);
        form->setCurrentX(160);
        form->setCurrentY(150);
        form->print("0秒 0ｍ");
        // The folder last saved to is kept with the user's settings; here in the
        // test's own folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    }

    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QStringList left() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }

    // A page of a PDF as an image, at 96 dots per inch, through pdftoppm.
    QImage pdfPage(const QString& pdf) const
    {
        const QString stem = folder.filePath(QStringLiteral("page"));
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                                                       QStringLiteral("-singlefile"), pdf, stem});
        QImage page(stem + QStringLiteral(".png"));
        QFile::remove(stem + QStringLiteral(".png"));
        return page;
    }

    // What a program prints on its standard output.
    static QString run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // A PDF page holding the window as large as its 10 mm margins allow, centred.
    void expectFillsThePage(const QString& pdf) const
    {
        const QImage page = pdfPage(pdf);
        ASSERT_FALSE(page.isNull());
        // The middles of the red and the blue square, 60 layout pixels apart, give the
        // scale and the place of the window on the page.
        auto middle = [&](auto isColour) {
            double sum = 0;
            int n = 0;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    if (isColour(page.pixelColor(x, y))) sum += x, ++n;
            return n ? sum / n : -1.0;
        };
        const double red = middle([](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; });
        const double blue = middle([](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; });
        const double scale = (blue - red) / 60;
        const double windowLeft = blue - 100 * scale;
        // The page is narrower for its height than the window, so the window's width
        // fills the page between its margins.
        EXPECT_NEAR(320 * scale, page.width() - 2 * 10 / 25.4 * 96, 3) << "as wide as the page allows";
        EXPECT_NEAR(windowLeft + 320 * scale / 2, page.width() / 2.0, 2) << "centred across";
    }

    // The window's marks where the layout puts them, `scale` image pixels a layout pixel.
    void expectTheWindow(const QImage& image, double scale, const char* what) const
    {
        ASSERT_FALSE(image.isNull()) << what;
        auto at = [&](double x, double y) { return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale)); };
        auto near = [](QColor c, QColor want) {
            return std::abs(c.red() - want.red()) < 60 && std::abs(c.green() - want.green()) < 60 &&
                   std::abs(c.blue() - want.blue()) < 60;
        };
        EXPECT_TRUE(near(at(100, 130), Qt::blue)) << what << ": Shape2";
        EXPECT_TRUE(near(at(40, 130), Qt::red)) << what << ": Shape1(0)";
        EXPECT_TRUE(near(at(250, 120.5), Qt::magenta)) << what << ": the drawn line";
        EXPECT_TRUE(near(at(250, 200), Qt::white)) << what << ": the back colour";
        int ink = 0;
        for (int y = static_cast<int>(150 * scale); y < 163 * scale; ++y)
            for (int x = static_cast<int>(160 * scale); x < 200 * scale; ++x) ink += image.pixelColor(x, y).lightness() < 100;
        EXPECT_GT(ink, 20 * scale * scale) << what << ": the printed text";
    }
};

TEST_F(Pictures, EachKindIsSavedWholeAndDrawnAgainAtItsSize)
{
    form->setZoom(1.5);
    dialogs->answer = path("train.png");
    form->savePicture();
    EXPECT_TRUE(dialogs->failure.isEmpty()) << dialogs->failure.toStdString();
    const QImage png(path("train.png"));
    EXPECT_EQ(png.size(), QSize(640, 720)) << "twice the layout, more than the zoom";
    expectTheWindow(png, 2, "PNG");
    EXPECT_EQ(form->notice(), "保存しました: train.png");

    dialogs->answer = path("train.svg");
    form->savePicture();
    QFile svgFile(path("train.svg"));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svg = svgFile.readAll();
    // Each character stands in a piece of its own, where Qt put it; the pieces joined
    // give the texts.
    const QString texts = QString::fromUtf8(svg).remove(QRegularExpression(QStringLiteral("</tspan><tspan[^>]*>")));
    EXPECT_TRUE(texts.contains(QStringLiteral(">0</tspan>")) && texts.contains(QStringLiteral(">秒</tspan>")))
        << "text kept as text";
    EXPECT_TRUE(texts.contains(QStringLiteral(">Stop</tspan>"))) << "a button's caption too";
    EXPECT_FALSE(svg.contains("<image")) << "no control as a picture of pixels";
    QSvgRenderer renderer(svg);
    QImage drawn(960, 1080, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter p(&drawn);
    renderer.render(&p);
    p.end();
    expectTheWindow(drawn, 3, "SVG drawn at three times");

    dialogs->answer = path("train.pdf");
    form->savePicture();
    expectTheWindow(pdfPage(path("train.pdf")), 1, "PDF");
    EXPECT_EQ(left(), (QStringList{QStringLiteral("train.pdf"), QStringLiteral("train.png"), QStringLiteral("train.svg")}));
}

// A name's ending says the kind of picture, and the file holds that kind.
TEST_F(Pictures, ARasterPictureIsOfTheKindItsNameSays)
{
    const struct {
        const char* name;
        QByteArray kind; // as Qt's image reader names it
    } cases[] = {{"a.png", "png"}, {"a.jpg", "jpeg"}, {"a.JPEG", "jpeg"}, {"a.bmp", "bmp"}};
    for (const auto& c : cases) {
        dialogs->answer = path(c.name);
        form->savePicture();
        EXPECT_TRUE(dialogs->failure.isEmpty()) << c.name << ": " << dialogs->failure.toStdString();
        QImageReader reader(path(c.name));
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), c.kind) << c.name;
        expectTheWindow(reader.read(), 2, c.name);
    }
}

TEST_F(Pictures, TheSaveDialogOffersTheLessonAndTheMinute)
{
    form->savePicture(); // cancelled: nothing written, nothing said
    const QString name = QFileInfo(dialogs->suggested).fileName();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^lesson-\\d{4}-\\d\\d-\\d\\d-\\d{4}\\.png$")).match(name).hasMatch())
        << name.toStdString();
    EXPECT_EQ(form->notice(), "");
    EXPECT_TRUE(left().isEmpty());
}

TEST_F(Pictures, TheSaveDialogOpensWhereThePictureWasSavedLast)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("worksheet")));
    form->savePicture(); // cancelled
    const QString first = QFileInfo(dialogs->suggested).absolutePath();
    EXPECT_NE(first, folder.filePath(QStringLiteral("worksheet")));

    dialogs->answer = path("worksheet/one.png");
    form->savePicture();
    dialogs->answer.clear();
    form->savePicture();
    EXPECT_EQ(QFileInfo(dialogs->suggested).absolutePath(), folder.filePath(QStringLiteral("worksheet")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^lesson-\\d{4}-\\d\\d-\\d\\d-\\d{4}\\.png$"))
                    .match(QFileInfo(dialogs->suggested).fileName())
                    .hasMatch())
        << "a new name in it";

    // A folder since removed is not offered.
    ASSERT_TRUE(QDir(path("worksheet")).removeRecursively());
    form->savePicture();
    EXPECT_EQ(QFileInfo(dialogs->suggested).absolutePath(), first);
}

TEST_F(Pictures, AFolderThatCannotBeWrittenIsSaidAndLeavesNothing)
{
    QFile blocker(path("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const char* name : {"not-a-folder/picture.png", "not-a-folder/picture.svg", "not-a-folder/picture.pdf"}) {
        dialogs->failure.clear();
        dialogs->answer = path(name);
        form->savePicture();
        EXPECT_TRUE(dialogs->failure.startsWith(QStringLiteral("保存できませんでした\n"))) << name;
        EXPECT_TRUE(dialogs->failure.contains(path(name))) << "names the file: " << dialogs->failure.toStdString();
        EXPECT_TRUE(dialogs->failure.contains(QStringLiteral("保存先のフォルダーが見つかりません（")))
            << "says why in Japanese, the system's words after: " << dialogs->failure.toStdString();
        EXPECT_EQ(form->notice(), "") << "no confirmation of what failed";
    }
    EXPECT_EQ(left(), QStringList{QStringLiteral("not-a-folder")});
}

TEST_F(Pictures, APipeOrALinkToOneIsNeverReplacedByAPicture)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("pipe"), path("link.png")));
    for (const char* name : {"pipe", "link.png"}) {
        SCOPED_TRACE(name);
        dialogs->failure.clear();
        dialogs->answer = path(name);
        form->savePicture();
        EXPECT_TRUE(dialogs->failure.contains(QStringLiteral("普通のファイルではない"))) << dialogs->failure.toStdString();
        EXPECT_EQ(form->notice(), "");
    }
    EXPECT_TRUE(QFileInfo(path("link.png")).isSymLink());
    struct stat st;
    EXPECT_TRUE(::stat(QFile::encodeName(path("pipe")).constData(), &st) == 0 && S_ISFIFO(st.st_mode)) << "still a pipe";
}

TEST_F(Pictures, AnEarlierFileIsReplacedOnlyByAWholeOne)
{
    dialogs->answer = path("same.png");
    form->savePicture();
    form->line(150, 200, 310, 200, blue);
    form->savePicture();
    const QImage png(path("same.png"));
    EXPECT_EQ(png.pixelColor(460, 400), QColor(Qt::blue));
    EXPECT_EQ(left(), QStringList{QStringLiteral("same.png")}) << "no temporary file beside it";
}

// Written into the chosen file itself, a picture that fails half-way would leave it
// broken. Written beside it and renamed over it when whole, the earlier file is never
// opened: a second name for it, a hard link, keeps the earlier picture.
TEST_F(Pictures, ANewPictureIsWrittenBesideTheEarlierFileAndRenamedOverIt)
{
    int round = 0;
    for (const char* name : {"kept.png", "kept.svg", "kept.pdf"}) {
        SCOPED_TRACE(name);
        dialogs->answer = path(name);
        form->savePicture();
        const QString link = path(name) + QStringLiteral(".link");
        ASSERT_EQ(::link(QFile::encodeName(path(name)).constData(), QFile::encodeName(link).constData()), 0);
        auto bytes = [](const QString& file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray earlier = bytes(link);
        ASSERT_FALSE(earlier.isEmpty());
        const int y = 200 + 10 * round++;
        form->line(150, y, 310, y, blue);
        form->savePicture();
        EXPECT_NE(bytes(path(name)), earlier) << "the new picture is saved";
        EXPECT_EQ(bytes(link), earlier) << "the earlier file was written over in place";
    }
}

TEST_F(Pictures, PrintingToAFileFillsThePageCentredAndNamesTheFile)
{
    dialogs->printTo = path("printed.pdf");
    form->printPicture();
    EXPECT_TRUE(dialogs->failure.isEmpty()) << dialogs->failure.toStdString();
    EXPECT_EQ(form->notice(), "PDF ファイルに印刷しました: printed.pdf");
    expectFillsThePage(path("printed.pdf"));
    EXPECT_EQ(left(), QStringList{QStringLiteral("printed.pdf")}) << "no temporary file beside it";
}

// Qt renders a widget onto a printer as one picture of the page's pixels, 600 MB at a
// printer's resolution; the printer is given the lines and the text instead.
TEST_F(Pictures, APrinterIsGivenTheDrawingNotAPictureOfIt)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat); // the engine a desktop printer is fed through
    printer.setOutputFileName(path("printer.pdf"));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    EXPECT_EQ(forms::detail::WindowPicture(*form).print(printer), QString());
    expectFillsThePage(path("printer.pdf"));
    const QString text = run(QStringLiteral("pdftotext"), {path("printer.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Stop")) && text.contains(QStringLiteral("0秒"))) << text.toStdString();
    const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path("printer.pdf")})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 2) << "a header and no image: " << images.join(QLatin1Char('\n')).toStdString();
}

// A print to a file is offered the folder a picture was saved to last, and the
// lesson's own folder is as it was afterwards.
TEST_F(Pictures, APrintToAFileIsOfferedTheFolderSavedToLast)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("worksheet")));
    dialogs->answer = path("worksheet/one.png");
    form->savePicture();
    const QString before = QDir::currentPath();
    form->printPicture(); // cancelled
    const QString worksheet = QFileInfo(path("worksheet")).canonicalFilePath();
    EXPECT_EQ(QFileInfo(dialogs->printStartsIn).canonicalFilePath(), worksheet);
    // The test's machine has no printer, so the dialog is given the file too.
    EXPECT_EQ(dialogs->printOffered, QDir(path("worksheet")).filePath(dialogs->printedAs + QStringLiteral(".pdf")));
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(Pictures, ACancelledPrintDoesNothing)
{
    form->printPicture();
    // The print job is named as a saved picture is, which a print to a file offers.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^lesson-\\d{4}-\\d\\d-\\d\\d-\\d{4}$")).match(dialogs->printedAs).hasMatch())
        << dialogs->printedAs.toStdString();
    EXPECT_EQ(form->notice(), "");
    EXPECT_TRUE(dialogs->failure.isEmpty());
}

} // namespace
