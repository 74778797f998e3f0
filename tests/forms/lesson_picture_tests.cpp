// The motion-graph lesson's window saved as SVG and PDF and drawn by viewers of their
// own, against the same window saved as PNG: the same texts at the same
// places, and nothing the window hides. Its layout hides captions behind the edges of
// its check boxes, narrows the digits of its time display, and sets its labels in a
// font that Debian does not have, so it shows what a viewer could get wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "forms/qt/dialogs.h"
#include "forms/testing.h"
#include "train/form1.h"

namespace {

struct SaveTo : forms::detail::Dialogs {
    QString answer;
    QString savePath(QWidget*, const QString&) override { return answer; }
    bool setUpPrinter(QWidget*, QPrinter&) override { return false; }
    void failed(QWidget*, const QString&, const QString& message) override { ADD_FAILURE() << message.toStdString(); }
};

// The smallest rectangle holding every near-black pixel of `area` (in layout pixels,
// `scale` image pixels each): the ink of the black texts, apart from the coloured
// lines, papers and white captions around them.
QRect inkIn(const QImage& image, QRect area, int scale)
{
    QRect ink;
    for (int y = area.top() * scale; y <= area.bottom() * scale; ++y)
        for (int x = area.left() * scale; x <= area.right() * scale; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 100 && c.green() < 100 && c.blue() < 100) ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

class LessonPicture : public ::testing::Test {
protected:
    forms::testing::Harness pupil;
    std::unique_ptr<train::Form1> form = std::make_unique<train::Form1>();
    QTemporaryDir folder;
    QTemporaryDir settings;
    SaveTo* dialogs = nullptr;

    void SetUp() override
    {
        auto d = std::make_unique<SaveTo>();
        dialogs = d.get();
        forms::detail::installDialogs(std::move(d));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
        pupil.start(*form);
        // The longest the time display shows, at the pause ten seconds before zero.
        form->Text1.setText("-10.0");
    }
    void TearDown() override { forms::detail::installDialogs(nullptr); }

    QString save(const char* name)
    {
        dialogs->answer = folder.filePath(QString::fromUtf8(name));
        form->savePicture();
        return dialogs->answer;
    }
};

// A vector file drawn by a program of its own at the PNG's size: rsvg-convert for SVG,
// pdftoppm for PDF.
QImage drawnByAViewer(const QString& file, QSize size, const QTemporaryDir& folder)
{
    const QString out = folder.filePath(QStringLiteral("drawn"));
    if (file.endsWith(QLatin1String(".svg"))) {
        QProcess::execute(QStringLiteral("rsvg-convert"),
                          {QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"),
                           QString::number(size.height()), file, QStringLiteral("-o"), out + QStringLiteral(".png")});
    } else {
        // The page is the window at 96 dots per inch.
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("192"),
                                                       QStringLiteral("-singlefile"), file, out});
    }
    const QImage image(out + QStringLiteral(".png"));
    QFile::remove(out + QStringLiteral(".png"));
    return image;
}

TEST_F(LessonPicture, VectorFilesShowInAViewerWhatThePngShows)
{
    const QImage png(save("window.png"));
    ASSERT_EQ(png.width(), 2 * form->clientWidth());
    struct Place {
        const char* what;
        QRect area; // layout pixels
    } places[] = {
        {"Check2's hidden caption", QRect(QPoint(115, 310), QPoint(200, 331))},
        {"Check1's hidden caption, over the colour key", QRect(QPoint(115, 342), QPoint(200, 363))},
        {"Check3's hidden caption, left of 値", QRect(QPoint(115, 374), QPoint(165, 395))},
        {"Check4's hidden caption", QRect(QPoint(186, 374), QPoint(260, 395))},
        {"-10.0 in Text1, up to 秒", QRect(QPoint(470, 14), QPoint(575, 50))},
        {"the graph's full-width 600", QRect(QPoint(402, 120), QPoint(444, 146))},
        {"the graph's seconds, set with ideographic blanks", QRect(QPoint(420, 376), QPoint(680, 396))},
        {"the speed list's text and arrow", QRect(QPoint(96, 424), QPoint(136, 444))},
    };
    for (const char* kind : {"window.svg", "window.pdf"}) {
        SCOPED_TRACE(kind);
        const QImage viewer = drawnByAViewer(save(kind), png.size(), folder);
        ASSERT_GE(viewer.width(), png.width());
        ASSERT_GE(viewer.height(), png.height());
        for (const Place& p : places) {
            SCOPED_TRACE(p.what);
            const QRect want = inkIn(png, p.area, 2), got = inkIn(viewer, p.area, 2);
            EXPECT_EQ(got.isNull(), want.isNull()) << "ink only in one of them";
            if (want.isNull() || got.isNull()) continue;
            EXPECT_NEAR(got.left(), want.left(), 3);
            EXPECT_NEAR(got.right(), want.right(), 3);
            EXPECT_NEAR(got.top(), want.top(), 3);
            EXPECT_NEAR(got.bottom(), want.bottom(), 3);
        }
        // -10.0 whole inside its box, as in the window.
        EXPECT_LT(inkIn(viewer, QRect(QPoint(470, 14), QPoint(575, 50)), 2).right(), (472 + 89 - 2) * 2);
    }
}

TEST_F(LessonPicture, EveryTextOfTheSvgNamesFirstAFontThatIsThere)
{
    QFile file(save("window.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    const QStringList installed = QFontDatabase::families();
    int texts = 0;
    for (const auto& m : QRegularExpression(QStringLiteral("font-family=\"'?([^',\"]+)")).globalMatch(svg)) {
        ++texts;
        EXPECT_TRUE(installed.contains(m.captured(1))) << m.captured(1).toStdString();
    }
    EXPECT_EQ(texts, svg.count(QStringLiteral("<text")));
    EXPECT_GT(texts, 20);
}

} // namespace
