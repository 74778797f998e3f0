#pragma once
// Private to the forms layer: a short line of text at the bottom of the window that
// says a command was done ("コピーしました"), and goes away by itself.
#include <QLabel>
#include <QTimer>

namespace forms::detail {

// Q_OBJECT gives it a meta-object of its own, so that a search by type finds a notice
// and not any label that happens to carry its name.
class Notice : public QLabel {
    Q_OBJECT

public:
    explicit Notice(QWidget* window);
    void show(const QString& text);

private:
    QTimer hide_;
};

} // namespace forms::detail
