#pragma once
// Private to the forms layer: the desktop's own save, print and message dialogs.
#include "forms/qt/dialogs.h"

namespace forms::detail {

class DesktopDialogs : public Dialogs {
public:
    QString savePath(QWidget* parent, const QString& suggested) override;
    bool setUpPrinter(QWidget* parent, QPrinter& printer) override;
    void failed(QWidget* parent, const QString& title, const QString& message) override;
};

} // namespace forms::detail
