#include "forms/optionbutton.h"

#include <QFocusEvent>
#include <QRadioButton>

#include <algorithm>
#include <vector>

#include "forms/qt/accessible.h"
#include "forms/qt/fonts.h"
#include "forms/qt/native.h"

namespace forms {

namespace {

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

protected:
    // The whole rectangle of the control answers a click, not just its circle and
    // caption: the layout's rectangles are what the pupil sees as the choice.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    // Which choice a click selects is the core's, which tells the part.
    void nextCheckState() override {}

    // Qt gives the tab order to whichever choice takes the focus, even one clicked
    // while the lesson held the click back and left the selection as it was.
    void focusInEvent(QFocusEvent* event) override
    {
        QRadioButton::focusInEvent(event);
        placeGroupInTabOrder();
    }

private:
    bool tabStop_;
};

class OptionNative final : public detail::OptionPart, public detail::Native {
public:
    explicit OptionNative(OptionButton& option) : option_(option), shown_(option.value() != False) {}

    void join(NativePart& host, const detail::PixelRect& device) override
    {
        Native::join(host, device);
        radio().placeGroupInTabOrder();
    }

    // Qt keeps the selected choice of its group selected, and clears the others when
    // one is selected; here the core decides both, so the group lets go meanwhile.
    void showSelected(bool selected) override
    {
        shown_ = selected;
        if (!widget || radio().isChecked() == selected) return;
        radio().setAutoExclusive(false);
        radio().setChecked(selected);
        radio().setAutoExclusive(true);
        radio().placeGroupInTabOrder();
    }

    // A screen reader's toggle selects the widget itself; it counts as the pupil's
    // click, and the choice shows the core's state whether or not the click was taken.
    // Clearing is left to the core, which clears the others of a group it selects.
    void toggled(bool selected)
    {
        if (!selected || shown_) return;
        option_.click();
        showSelected(shown_);
    }

private:
    RadioWidget& radio() const { return *static_cast<RadioWidget*>(widget.data()); }
    OptionButton& option_;
    bool shown_;
};

} // namespace

namespace detail {

std::unique_ptr<OptionPart> makePart(OptionButton& option, const Row& row)
{
    auto native = std::make_unique<OptionNative>(option);
    auto* button = new RadioWidget(QString::fromStdString(option.caption()), row.further.tabStop);
    button->setFont(fontFor(row.font));
    if (row.colors.back != unset) fillBack(*button, row.colors.back);
    // The buttons of one container form the group, for Qt's arrow keys and tab order.
    button->setAutoExclusive(true);
    button->setChecked(option.value() != False);
    button->setAccessibleName(readerName(option.caption()));
    QObject::connect(button, &QAbstractButton::clicked, button, [&option] { option.click(); });
    QObject::connect(button, &QAbstractButton::toggled, button,
                     [part = native.get()](bool selected) { part->toggled(selected); });
    native->widget = button;
    return native;
}

} // namespace detail

} // namespace forms
