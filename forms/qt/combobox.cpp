#include "forms/combobox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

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
QComboBox* combo(const detail::Native& n) { return static_cast<QComboBox*>(n.widget.data()); }
} // namespace

ComboBox::ComboBox(Container* container, const Row& row) : Windowed(container, row) { build(); }
ComboBox::ComboBox(const ComboBox& original, const std::string& name) : Windowed(original, name) { build(); }

std::unique_ptr<Control> ComboBox::copyAs(const std::string& name) const
{
    return std::unique_ptr<Control>(new ComboBox(*this, name));
}

void ComboBox::build()
{
    auto native = std::make_unique<detail::Native>();
    auto* box = new detail::ListWidget(row_.further.comboStyle != ComboStyle::DropDownList);
    // Typing a text and pressing Enter must not grow the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // What the pupil types is what the list holds: no entry completes it ("1" would
    // become "10" and run ten times slower).
    if (box->isEditable()) box->setCompleter(nullptr);
    box->setFont(detail::fontFor(row_.font));
    const QString items = QString::fromUtf8(row_.further.items.data(), static_cast<qsizetype>(row_.further.items.size()));
    if (!items.isEmpty()) box->addItems(items.split(QLatin1Char('|')));
    box->setCurrentIndex(-1);
    box->setEditText(QString::fromUtf8(row_.further.text.data(), static_cast<qsizetype>(row_.further.text.size())));
    native->widget = box;
    attach(std::move(native));
}

std::string ComboBox::text() const { return combo(native())->currentText().toStdString(); }

void ComboBox::setText(const std::string& text) { combo(native())->setEditText(QString::fromStdString(text)); }

std::vector<std::string> ComboBox::list() const
{
    std::vector<std::string> entries;
    for (int i = 0; i < combo(native())->count(); ++i) entries.push_back(combo(native())->itemText(i).toStdString());
    return entries;
}

void ComboBox::pick(int index) { combo(native())->setCurrentIndex(index); }

} // namespace forms
