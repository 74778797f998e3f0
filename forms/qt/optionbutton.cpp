#include "forms/optionbutton.h"

#include <QFocusEvent>
#include <QRadioButton>

#include <utility>

#include "forms/core/runtime_state.h"
#include "forms/qt/accessible.h"
#include "forms/qt/fonts.h"
#include "forms/qt/native.h"

namespace forms {

namespace {

QRadioButton* radio(const detail::Native& n) { return static_cast<QRadioButton*>(n.widget.data()); }

// Tab enters a group at its selected choice, as on every desktop; the arrow keys then
// move the choice within the group.
class RadioWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

    // Whether the click being handled selected this choice. A click on the choice
    // that is already selected changes nothing, and so raises no Click: the lessons'
    // handlers erase and redraw, and a pupil clicking a choice twice loses nothing.
    bool takeSelectedByClick() { return std::exchange(selectedByClick_, false); }

protected:
    // The whole rectangle of the control answers a click, not just its circle and
    // caption: the layout's rectangles are what the pupil sees as the choice.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    // Called by every click, also on the selected choice, which stays selected.
    void nextCheckState() override
    {
        const bool before = isChecked();
        QRadioButton::nextCheckState();
        selectedByClick_ = !before && isChecked();
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QRadioButton::focusInEvent(event);
        const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
        if (!byTab || isChecked() || !parentWidget()) return;
        for (auto* sibling : parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != this && sibling->isChecked() && sibling->isVisible() && sibling->isEnabled()) {
                sibling->setFocus(event->reason());
                return;
            }
        }
    }

private:
    bool selectedByClick_ = false;
};

} // namespace

OptionButton::OptionButton(Container* container, const Row& row) : Windowed(container, row), caption_(row.caption) { build(); }

OptionButton::OptionButton(const OptionButton& original, const std::string& name)
    : Windowed(original, name), caption_(original.caption_)
{
    // A loaded option starts cleared: its group already has its selected one, and a
    // second selected button would sit beside it unnoticed by Qt's exclusivity.
    row_.further.selected = false;
    build();
}

std::unique_ptr<Control> OptionButton::copyAs(const std::string& name) const
{
    return std::unique_ptr<Control>(new OptionButton(*this, name));
}

void OptionButton::build()
{
    auto native = std::make_unique<detail::Native>();
    auto* button = new RadioWidget(QString::fromStdString(caption_));
    button->setFont(detail::fontFor(row_.font));
    if (row_.colors.back != unset) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Window, detail::toQt(row_.colors.back));
        palette.setColor(QPalette::Button, detail::toQt(row_.colors.back));
        button->setPalette(palette);
        button->setAutoFillBackground(true);
    }
    // The buttons of one container form the group; Qt's own exclusivity does that.
    button->setAutoExclusive(true);
    button->setChecked(row_.further.selected);
    button->setAccessibleName(detail::readerName(caption_));
    QObject::connect(button, &QAbstractButton::clicked, button, [this, button] {
        if (button->takeSelectedByClick()) detail::dispatch("Click of " + name(), onClick);
    });
    native->widget = button;
    attach(std::move(native));
}

Integer OptionButton::value() const { return radio(native())->isChecked() ? True : False; }

void OptionButton::setValue(Integer value)
{
    const bool selected = value != False;
    if (selected == radio(native())->isChecked()) return;
    radio(native())->setChecked(selected);
    // Selecting an option from the program raises its Click, as a pupil's choice does.
    if (selected) detail::dispatch("Click of " + name(), onClick);
}

void OptionButton::click() { radio(native())->click(); }

} // namespace forms
