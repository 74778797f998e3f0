#pragma once
// Private to the forms layer: the desktop's own save, print and message dialogs.
#include "forms/qt/dialogs.h"

#include <QString>

namespace forms::detail {

// The name a file is saved under when `typed` is typed in the save dialog: without
// the line breaks and other control characters a paste may bring, and with `ending`
// ("png") added if it has none.
QString savedName(const QString& typed, const QString& ending);

class DesktopDialogs : public Dialogs {
public:
    QString savePath(QWidget* parent, const QString& suggested) override;
    bool setUpPrinter(QWidget* parent, QPrinter& printer) override;
    void failed(QWidget* parent, const QString& title, const QString& message) override;
};

} // namespace forms::detail
