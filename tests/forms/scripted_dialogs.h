#pragma once
// The teacher at the desktop's dialogs, played by a test: names a file to save to,
// prints to a PDF file, and reads what went wrong.
#include <memory>

#include <QDir>
#include <QPrinter>
#include <QString>

#include "forms/qt/dialogs.h"

namespace formstest {

struct ScriptedDialogs : forms::detail::Dialogs {
    QString answer;
    QString printTo;
    QString suggested;
    QString failure;
    QString printedAs;
    QString printOffered;  // the file the print dialog offers to print to
    QString printStartsIn; // the folder the print dialog starts in
    QString savePath(QWidget*, const QString& s) override
    {
        suggested = s;
        return answer;
    }
    bool setUpPrinter(QWidget*, QPrinter& printer) override
    {
        printedAs = printer.docName();
        printOffered = printer.outputFileName();
        printStartsIn = QDir::currentPath();
        if (printTo.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        return true;
    }
    void failed(QWidget*, const QString& title, const QString& message) override
    {
        failure = title + QLatin1Char('\n') + message;
    }
};

// The scripted dialogs in place of the desktop's while it lives.
class InstalledDialogs {
public:
    InstalledDialogs()
    {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs_ = scripted.get();
        forms::detail::installDialogs(std::move(scripted));
    }
    ~InstalledDialogs() { forms::detail::installDialogs(nullptr); }
    InstalledDialogs(const InstalledDialogs&) = delete;
    InstalledDialogs& operator=(const InstalledDialogs&) = delete;
    ScriptedDialogs* operator->() const { return dialogs_; }

private:
    ScriptedDialogs* dialogs_;
};

} // namespace formstest
