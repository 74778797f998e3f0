#include "forms/optionbutton.h"

#include <QFocusEvent>
#include <QRadioButton>

#include <algorithm>
#include <utility>
#include <vector>

#include "forms/core/runtime_state.h"
#include "forms/qt/accessible.h"
#include "forms/qt/fonts.h"
#include "forms/qt/native.h"

namespace forms {

namespace {

QRadioButton* radio(const detail::Native& n) { return static_cast<QRadioButton*>(n.widget.data()); }

// Tab enters a group at its selected choice, as on every desktop; the arrow keys then
// move the choice within the group. So only the selected choice of a group is in the
// tab order, or its first while none is: a choice that took the focus and passed it on
// would be heard by a screen reader as the one entered.
class RadioWidget : public QRadioButton {
public:
    RadioWidget(const QString& caption, bool tabStop) : QRadioButton(caption), tabStop_(tabStop)
    {
        connect(this, &QAbstractButton::toggled, this, [this] { placeGroupInTabOrder(); });
    }

    // Gives each choice of this one's group the focus policy its selection calls for.
    void placeGroupInTabOrder()
    {
        if (!parentWidget()) return;
        std::vector<RadioWidget*> group;
        // Found as Qt's class and cast here: Qt finds a child by the meta-object of a
        // class that declares one, and this one does not.
        for (auto* child : parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (auto* sibling = dynamic_cast<RadioWidget*>(child); sibling && sibling->autoExclusive()) group.push_back(sibling);
        const bool anySelected = std::any_of(group.begin(), group.end(), [](RadioWidget* r) { return r->isChecked(); });
        for (RadioWidget* r : group) {
            const bool entry = r->isChecked() || (!anySelected && r == group.front());
            r->setFocusPolicy(r->tabStop_ && entry ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }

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

    // Qt gives the tab order to whichever choice takes the focus, even one clicked
    // while the lesson held the click back and left the selection as it was.
    void focusInEvent(QFocusEvent* event) override
    {
        QRadioButton::focusInEvent(event);
        placeGroupInTabOrder();
    }

private:
    bool tabStop_;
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
    auto* button = new RadioWidget(QString::fromStdString(caption_), row_.further.tabStop);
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
    button->placeGroupInTabOrder();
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
