#include "forms/combobox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

#include <string>
#include <string_view>

#include "forms/qt/fonts.h"
#include "forms/qt/list_widget.h"
#include "forms/qt/native.h"

namespace forms {

namespace detail {

ListWidget::ListWidget(bool editable)
{
    setEditable(editable);
    if (QLineEdit* edit = lineEdit()) {
        connect(edit, &QLineEdit::textEdited, this, [this] { typing_ = true; });
        connect(edit, &QLineEdit::returnPressed, this, [this] { typing_ = false; });
    }
    // Activated is a pick from the list, by the mouse or by the keys.
    connect(this, &QComboBox::activated, this, [this] {
        typing_ = false;
        if (!byMouse_) return;
        // After the popup has closed and given the focus back to the list.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus()) window()->setFocus(Qt::OtherFocusReason);
        });
    });
}

void ListWidget::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    // The list's own popup and the window's coming back keep what was before.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    byMouse_ = event->reason() == Qt::MouseFocusReason;
    typing_ = false;
}

void ListWidget::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) typing_ = false;
}

} // namespace detail

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

class ComboPart final : public detail::ListPart, public detail::Native {
public:
    ComboPart(const ComboBox& box, const Row& row, detail::ListEvents events) : events_(std::move(events))
    {
        auto* list = new detail::ListWidget(row.further.comboStyle != ComboStyle::DropDownList);
        // Typing a text and pressing Enter must not grow the list.
        list->setInsertPolicy(QComboBox::NoInsert);
        // What the pupil types is what the list holds: no entry completes it ("1" would
        // become "10" and run ten times slower).
        if (list->isEditable()) list->setCompleter(nullptr);
        list->setFont(detail::fontFor(row.font));
        for (const std::string& entry : box.list()) list->addItem(fromUtf8(entry));
        list->setCurrentIndex(-1);
        list->setEditText(fromUtf8(box.text()));
        // Every change the program did not make: keys, the popup, a screen reader.
        QObject::connect(list, &QComboBox::currentIndexChanged, list, [this](int index) {
            if (!showing_) events_.picked(index);
        });
        QObject::connect(list, &QComboBox::currentTextChanged, list, [this](const QString& text) {
            if (!showing_) events_.typed(text.toStdString());
        });
        widget = list;
    }

    void showText(const std::string& text) override
    {
        if (auto* list = combo()) show([&] { list->setEditText(fromUtf8(text)); });
    }

    void showPick(int index) override
    {
        if (auto* list = combo()) show([&] { list->setCurrentIndex(index); });
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget.data()); }
    template <typename F> void show(F&& change)
    {
        showing_ = true;
        change();
        showing_ = false;
    }

    detail::ListEvents events_;
    bool showing_ = false;
};

} // namespace

namespace detail {
std::unique_ptr<detail::ListPart> makePart(ComboBox& box, const Row& row, ListEvents events)
{
    return std::make_unique<ComboPart>(box, row, std::move(events));
}
} // namespace detail

} // namespace forms
