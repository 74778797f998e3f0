#include "forms/checkbox.h"

#include <QCheckBox>

#include "forms/core/runtime_state.h"
#include "forms/qt/accessible.h"
#include "forms/qt/fonts.h"
#include "forms/qt/native.h"

namespace forms {

namespace {

QCheckBox* box(const detail::Native& n) { return static_cast<QCheckBox*>(n.widget.data()); }

// The whole rectangle of the control answers a click, not just its box and caption.
class CheckWidget : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

CheckBox::CheckBox(Container* container, const Row& row) : Windowed(container, row), caption_(row.caption) { build(); }

CheckBox::CheckBox(const CheckBox& original, const std::string& name) : Windowed(original, name), caption_(original.caption_)
{
    build();
}

std::unique_ptr<Control> CheckBox::copyAs(const std::string& name) const
{
    return std::unique_ptr<Control>(new CheckBox(*this, name));
}

void CheckBox::build()
{
    auto native = std::make_unique<detail::Native>();
    auto* check = new CheckWidget(QString::fromStdString(caption_));
    check->setFont(detail::fontFor(row_.font));
    if (row_.colors.back != unset) {
        QPalette palette = check->palette();
        palette.setColor(QPalette::Window, detail::toQt(row_.colors.back));
        palette.setColor(QPalette::Button, detail::toQt(row_.colors.back));
        check->setPalette(palette);
        check->setAutoFillBackground(true);
    }
    check->setChecked(row_.further.selected);
    check->setAccessibleName(detail::readerName(caption_));
    QObject::connect(check, &QAbstractButton::clicked, check, [this] { detail::dispatch("Click of " + name(), onClick); });
    native->widget = check;
    attach(std::move(native));
}

Integer CheckBox::value() const { return box(native())->isChecked() ? 1 : 0; }

void CheckBox::setValue(Integer value)
{
    if (value != 0 && value != 1) throw RuntimeError(ErrorKind::InvalidValue, "CheckBox value");
    box(native())->setChecked(value == 1);
}

void CheckBox::click() { box(native())->click(); }

} // namespace forms
