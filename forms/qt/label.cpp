#include "forms/label.h"

#include <QFontMetrics>
#include <QLabel>

#include "forms/qt/accessible.h"
#include "forms/qt/fonts.h"
#include "forms/qt/native.h"

namespace forms {

Label::Label(Container* container, const Row& row)
    : Boxed(container, row), caption_(row.caption), autoSize_(row.further.autoSize), transparent_(row.further.transparent)
{
    if (row.colors.back != unset) backColor_ = row.colors.back;
    if (row.colors.fore != unset) foreColor_ = row.colors.fore;
    fitToCaption();
    makeReadable();
}

Label::~Label()
{
    if (reader_ && reader_->widget) delete reader_->widget.data();
}

void Label::makeReadable()
{
    reader_ = std::make_unique<detail::Native>();
    auto* reader = new QLabel(detail::widgetOf(container()->childHost()));
    reader->setAttribute(Qt::WA_TransparentForMouseEvents);
    reader->setFocusPolicy(Qt::NoFocus);
    reader->setAccessibleName(detail::readerName(caption_));
    reader_->widget = reader;
    geometryChanged();
    reader->setVisible(visible());
}

void Label::names(Windowed& control)
{
    if (reader_ && reader_->widget) static_cast<QLabel*>(reader_->widget.data())->setBuddy(control.native().widget);
}

void Label::geometryChanged()
{
    Windowless::geometryChanged();
    if (reader_ && reader_->widget) reader_->widget->setGeometry(detail::toQt(deviceRect()));
}

void Label::visibilityChanged()
{
    Windowless::visibilityChanged();
    if (reader_ && reader_->widget) reader_->widget->setVisible(visible());
}

Label::Label(const Label& original, const std::string& name)
    : Boxed(original, name)
    , caption_(original.caption_)
    , backColor_(original.backColor_)
    , foreColor_(original.foreColor_)
    , autoSize_(original.autoSize_)
    , transparent_(original.transparent_)
{
    makeReadable();
}

std::unique_ptr<Control> Label::copyAs(const std::string& name) const { return std::unique_ptr<Control>(new Label(*this, name)); }

void Label::setCaption(const std::string& caption)
{
    if (caption == caption_) return;
    caption_ = caption;
    fitToCaption();
    refresh();
    if (reader_ && reader_->widget) {
        reader_->widget->setAccessibleName(detail::readerName(caption_));
        reader_->widget->setGeometry(detail::toQt(deviceRect()));
    }
}

void Label::fitToCaption()
{
    if (!autoSize_) return;
    const QFont font = detail::fontFor(row_.font);
    const QFontMetrics metrics(font);
    w_ = detail::textWidth(font, QString::fromStdString(caption_)) * twipsPerPixel;
    h_ = metrics.height() * twipsPerPixel;
}

void Label::paint(detail::Painter& painter) const
{
    QPainter& p = painter.qt;
    const QRect box = detail::toQt(pixelRect());
    if (!transparent_) p.fillRect(box, detail::toQt(backColor_));
    p.setFont(detail::fontFor(row_.font));
    p.setPen(detail::toQt(foreColor_));
    p.setClipRect(box, Qt::IntersectClip);
    const QString text = QString::fromStdString(caption_);
    if (autoSize_ || detail::textWidth(p.font(), text) <= box.width()) {
        detail::drawText(p, box.topLeft(), text);
    } else {
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }
}

} // namespace forms
