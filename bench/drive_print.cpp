// Prints a lesson's window after a full run, in a real window, and says how far the
// print raised the process's peak resident memory above what the lesson had needed.
// bench_print train|balldrop printer|file|pixels [--fullscreen] (full screen needs a
// window manager):
//   printer  handed to a printer at its high resolution, as the print dialog's
//            printer gets it (through Qt's PDF print engine, which a desktop printer
//            is fed by as well)
//   file     printed to a PDF file
//   pixels   the window painted straight onto the printer, as printing once did, for
//            the figure before
// Prints one line of key=value, in MB.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "balldrop/form1.h"
#include "bench/full_run.h"
#include "bench/measure.h"
#include "forms/application.h"
#include "forms/qt/window_picture.h"
#include "forms/runtime.h"
#include "train/form1.h"

namespace {

double statusMb(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024.0;
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_print train|balldrop printer|file|pixels [--fullscreen]\n");
        return 2;
    }
    const bool train = std::strcmp(argv[1], "train") == 0;
    const std::string how = argv[2];
    const bool fullScreen = argc > 3 && std::strcmp(argv[3], "--fullscreen") == 0;
    int qtArgc = 1;
    forms::Application app(qtArgc, argv, train ? "train" : "balldrop");
    std::unique_ptr<train::Form1> trainForm;
    std::unique_ptr<balldrop::Form1> dropForm;
    forms::Form* form = nullptr;
    if (train) form = (trainForm = std::make_unique<train::Form1>()).get();
    else form = (dropForm = std::make_unique<balldrop::Form1>()).get();
    int status = 0;
    forms::later(bench::settleMs, [&] {
        form->setFullScreen(fullScreen);
        bench::playFully(trainForm.get(), dropForm.get());
        forms::DoEvents();
        const double lessonPeak = statusMb("VmHWM:");
        // The peak starts again from what is resident now (Linux 4.0 and later).
        std::ofstream("/proc/self/clear_refs") << "5";
        const double before = statusMb("VmRSS:");
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
        const forms::detail::WindowPicture picture(*form);
        const double t0 = bench::wallMs();
        QString error;
        if (how == "printer") {
            error = picture.print(printer);
        } else if (how == "file") {
            error = picture.printToFile(printer);
        } else {
            QPainter p(&printer);
            const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
            const double factor = std::min(page.width() / form->clientWidth(), page.height() / form->clientHeight());
            p.translate((page.width() - form->clientWidth() * factor) / 2, (page.height() - form->clientHeight() * factor) / 2);
            picture.paint(p, factor);
        }
        const double ms = bench::wallMs() - t0;
        if (!error.isEmpty()) {
            std::fprintf(stderr, "bench_print: %s\n", error.toLocal8Bit().constData());
            status = 1;
        }
        std::printf("lesson_peak_mb=%.1f before_print_mb=%.1f print_peak_mb=%.1f above_lesson_mb=%.1f print_ms=%.0f\n",
                    lessonPeak, before, statusMb("VmHWM:"), statusMb("VmHWM:") - lessonPeak, ms);
        std::fflush(stdout);
        forms::End();
    });
    app.run(*form);
    return status;
}
