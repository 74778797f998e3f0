/*
 * Keeps a combo box's entries, picked index and text in step with its native part. The row's items
 * are split before the part is made. After that the part reports typing and picks through two
 * callbacks that only update the fields, while pick() and setText() update the fields and then
 * tell the part.
 */
#include "forms/combobox.h"

#include <algorithm>
#include <string_view>

#include "forms/core/backend.h"

namespace forms {

namespace {

// "01|05|10": each entry between the bars, empty ones too; no text, no entries.
std::vector<std::string> entriesOf(std::string_view items)
{
    std::vector<std::string> entries;
    if (items.empty()) return entries;
    for (;;) {
        const auto bar = items.find('|');
        // "01||10" gives "01", an empty entry and "10"; without a bar the rest of the text is the
        // last entry.
        entries.emplace_back(items.substr(0, bar));
        if (bar == std::string_view::npos) return entries;
        items.remove_prefix(bar + 1);
    }
}

} // namespace

ComboBox::ComboBox(Container* container, const Row& row) : Windowed(container, row) { build(); }
ComboBox::ComboBox(const ComboBox& original, const std::string& name) : Windowed(original, name) { build(); }

std::unique_ptr<Control> ComboBox::copyAs(const std::string& name) const
{
    return std::unique_ptr<Control>(new ComboBox(*this, name));
}

bool ComboBox::typeable() const { return row_.further.comboStyle != ComboStyle::DropDownList; }

// A loaded copy starts with the row's entries and text, as the original did.
void ComboBox::build()
{
    entries_ = entriesOf(row_.further.items);
    if (typeable()) text_ = row_.further.text;
    detail::ListEvents events{
        .typed = [this](const std::string& typed) { text_ = typed; },
        .picked =
            [this](int index) {
                if (index < 0 || index >= static_cast<int>(entries_.size())) return;
                picked_ = index;
                text_ = entries_[static_cast<size_t>(index)];
            },
    };
    auto part = detail::makePart(*this, row_, std::move(events));
    part_ = part.get();
    attach(std::move(part));
    // Only once the part is attached, because setText() can reach pick(), which calls part_.
    if (!typeable()) setText(std::string(row_.further.text));
}

void ComboBox::setText(const std::string& text)
{
    if (!typeable()) {
        const auto entry = std::find(entries_.begin(), entries_.end(), text);
        if (entry != entries_.end()) pick(static_cast<int>(entry - entries_.begin()));
        return;
    }
    if (text == text_) return;
    text_ = text;
    part_->showText(text_);
}

void ComboBox::pick(int index)
{
    if (index < 0 || index >= static_cast<int>(entries_.size())) index = -1;
    const std::string text = index < 0 ? std::string() : entries_[static_cast<size_t>(index)];
    // The text is compared too: typing changes text_ but leaves picked_, so picking the same index
    // again must still put the entry back.
    if (index == picked_ && text == text_) return;
    picked_ = index;
    text_ = text;
    part_->showPick(index);
}

} // namespace forms
