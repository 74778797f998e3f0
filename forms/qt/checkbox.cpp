#include "forms/checkbox.h"

#include <QCheckBox>

#include "forms/qt/accessible.h"
#include "forms/qt/fonts.h"
#include "forms/qt/native.h"

namespace forms {

namespace {

// The whole rectangle of the control answers a click, not just its box and caption.
// Whether the click ticks the box is the core's, which tells the part.
class CheckWidget : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void nextCheckState() override {}
};

class CheckNative final : public detail::CheckPart, public detail::Native {
public:
    explicit CheckNative(CheckBox& box) : box_(box), shown_(box.value() == 1) {}

    void showTicked(bool ticked) override
    {
        shown_ = ticked;
        if (widget) static_cast<QCheckBox*>(widget.data())->setChecked(ticked);
    }

    // A screen reader's toggle sets the widget itself; it counts as the pupil's click,
    // and the box shows the core's state whether or not the click was taken.
    void toggled(bool ticked)
    {
        if (ticked == shown_) return;
        box_.click();
        showTicked(shown_);
    }

private:
    CheckBox& box_;
    bool shown_;
};

} // namespace

namespace detail {

std::unique_ptr<CheckPart> makePart(CheckBox& box, const Row& row)
{
    auto native = std::make_unique<CheckNative>(box);
    auto* check = new CheckWidget(QString::fromStdString(box.caption()));
    check->setFont(fontFor(row.font));
    if (row.colors.back != unset) fillBack(*check, row.colors.back);
    check->setChecked(box.value() == 1);
    check->setAccessibleName(readerName(box.caption()));
    QObject::connect(check, &QAbstractButton::clicked, check, [&box] { box.click(); });
    QObject::connect(check, &QAbstractButton::toggled, check, [part = native.get()](bool ticked) { part->toggled(ticked); });
    native->widget = check;
    return native;
}

} // namespace detail

} // namespace forms
