#include "forms/combobox.h"

#include <QComboBox>
#include <QLineEdit>

#include "forms/qt/fonts.h"
#include "forms/qt/native.h"

namespace forms {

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
    auto* box = new QComboBox;
    box->setEditable(row_.further.comboStyle != ComboStyle::DropDownList);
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
