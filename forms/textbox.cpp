/*
 * Puts a text box on the desktop as a Qt line edit. Both constructors end in build(), so a copy
 * gets a widget of its own, made from the row its base class holds.
 */
#include "forms/textbox.h"

#include <QLineEdit>

#include "forms/detail/fonts.h"
#include "forms/detail/native.h"

namespace forms {

namespace {
QLineEdit* edit(const detail::Native& n) { return static_cast<QLineEdit*>(n.widget.data()); }
}

TextBox::TextBox(Container* container, const Row& row) : Windowed(container, row) { build(); }
TextBox::TextBox(const TextBox& original, const std::string& name) : Windowed(original, name) { build(); }

// The copying constructor is private, which std::make_unique cannot reach, hence the plain new.
std::unique_ptr<Control> TextBox::copyAs(const std::string& name) const { return std::unique_ptr<Control>(new TextBox(*this, name)); }

void TextBox::build()
{
    auto native = std::make_unique<detail::Native>();
    auto* line = new QLineEdit(QString::fromUtf8(row_.further.text.data(), static_cast<qsizetype>(row_.further.text.size())));
    line->setFont(detail::fontFor(row_.font));
    const Alignment alignment = row_.further.alignment.value_or(Alignment::Left);
    line->setAlignment((alignment == Alignment::Right ? Qt::AlignRight : alignment == Alignment::Center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    line->setTextMargins(0, 0, 0, 0);
    line->setAccessibleName(QString::fromUtf8(row_.name.data(), static_cast<qsizetype>(row_.name.size())));
    native->widget = line;
    attach(std::move(native));
}

std::string TextBox::text() const { return edit(native())->text().toStdString(); }

void TextBox::setText(const std::string& text)
{
    const QString s = QString::fromStdString(text);
    // QLineEdit::setText drops the selection and undo history and moves the cursor to the end, so
    // a text already shown is left alone.
    if (edit(native())->text() != s) edit(native())->setText(s);
}

} // namespace forms
