#include "forms/qt/notice.h"

#include <cmath>

#include "forms/qt/fonts.h"
#include "forms/qt/zoom.h"

namespace forms::detail {

namespace {
// Long enough to read a file name, short enough not to stand in the lesson's way.
constexpr int shownMs = 2500;
} // namespace

Notice::Notice(QWidget* window) : QLabel(window)
{
    setObjectName(QStringLiteral("notice"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QLabel::hide();
    hide_.setSingleShot(true);
    hide_.setInterval(shownMs);
    QObject::connect(&hide_, &QTimer::timeout, this, [this] { QLabel::hide(); });
}

void Notice::show(const QString& text)
{
    // As large as the lesson around it, at every zoom and in full screen.
    const QWidget* window = parentWidget();
    const double z = zoomOf(window);
    auto px = [z](int v) { return static_cast<int>(std::lround(v * z)); };
    setFont(fontFor(regular(10.5), z));
    setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 190); color: white; padding: %1px %2px; border-radius: %3px;")
                      .arg(px(6))
                      .arg(px(12))
                      .arg(px(4)));
    setText(text);
    adjustSize();
    move((window->width() - width()) / 2, window->height() - height() - px(12));
    raise();
    QLabel::show();
    hide_.start();
}

} // namespace forms::detail
