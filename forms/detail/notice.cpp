#include "forms/detail/notice.h"

#include "forms/detail/fonts.h"

namespace forms::detail {

namespace {
// Long enough to read a file name, short enough not to stand in the lesson's way.
constexpr int shownMs = 2500;
} // namespace

Notice::Notice(QWidget* window) : QLabel(window)
{
    setObjectName(QStringLiteral("notice"));
    setFont(fontFor(regular(10.5)));
    setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 190); color: white; padding: 6px 12px; border-radius: 4px;"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QLabel::hide();
    hide_.setSingleShot(true);
    hide_.setInterval(shownMs);
    QObject::connect(&hide_, &QTimer::timeout, this, [this] { QLabel::hide(); });
}

void Notice::show(const QString& text)
{
    setText(text);
    adjustSize();
    const QWidget* window = parentWidget();
    move((window->width() - width()) / 2, window->height() - height() - 12);
    raise();
    QLabel::show();
    hide_.start();
}

} // namespace forms::detail
