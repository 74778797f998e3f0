#pragma once
// Private to the forms layer: a short line of text at the bottom of the window that
// says a command was done ("コピーしました"), and goes away by itself.
#include <QLabel>
#include <QTimer>

namespace forms::detail {

class Notice : public QLabel {
public:
    explicit Notice(QWidget* window);
    void show(const QString& text);

private:
    QTimer hide_;
};

} // namespace forms::detail
