#pragma once
// Private to the forms layer: the lesson's window as a picture, drawn again at any
// size from the controls and the surfaces' operations, for the clipboard, a PNG, SVG
// or PDF file, and the printer.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

class QPainter;
class QPrinter;

namespace forms {
class Form;
}

namespace forms::detail {

class WindowPicture {
public:
    explicit WindowPicture(const Form& form) : form_(form) {}

    // The layout's size in its own pixels.
    QSize layoutSize() const;
    // Paints the window's layout area with `factor` painter units to a layout pixel.
    void paint(QPainter& painter, double factor) const;
    QImage image(double factor) const;
    // Writes the picture to `path` as its ending says (.svg, .pdf, .jpg, .bmp, else PNG), through a
    // temporary file renamed into place when whole. An empty text when done, else why not.
    QString save(const QString& path) const;
    // The picture on one page, as large as the page allows, centred, handed to the
    // printer as drawing operations. An empty text when done, else why not.
    QString print(QPrinter& printer) const;
    // The same for a print to a PDF file, written as a saved PDF is: through a
    // temporary file renamed into place when whole.
    QString printToFile(const QPrinter& printer) const;

    // Pixels to a layout pixel in a saved PNG: twice the layout, or the zoom on the
    // screen if it is larger.
    double pngFactor() const;
    // Whether a file name's ending is a kind of picture that save writes: PNG, SVG,
    // PDF, JPEG or BMP.
    static bool writes(const QString& suffix);

private:
    // A file's whole contents, made before anything is written, or why they could
    // not be made.
    struct Made {
        QByteArray bytes;
        QString unmade;
    };
    // PNG, JPEG or BMP, at the PNG's size.
    Made raster(const char* format) const;
    Made svg() const;
    Made pdf() const;
    // Paints the picture centred on a page of `page` painter units, as large as it allows.
    void fillPage(QPainter& painter, QSizeF page) const;

    const Form& form_;
};

} // namespace forms::detail
