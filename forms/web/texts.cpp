// The page's text boxes and editable lists: an input element each, showing the text
// the core keeps, and telling the core every text the pupil's typing leaves there.
#include <memory>
#include <string>

#include "forms/combobox.h"
#include "forms/core/backend.h"
#include "forms/textbox.h"
#include "forms/web/native_part.h"

namespace forms::web {

namespace {

class TextBoxPart final : public detail::TextPart, public WebPart {
public:
    TextBoxPart(const Row& row, const std::string& text, std::function<void(const std::string&)> typed)
        : WebPart(ElementKind::TextBox, row)
    {
        element().setText(text);
        // A row without an alignment counts as Left; the element takes the enum's number.
        element().setAlignment(static_cast<int>(row.further.alignment.value_or(Alignment::Left)));
        element().setReadOnly(row.further.locked);
        // Only an Edit reaches the core, with the whole text now in the box; other element events
        // are dropped here.
        element().onEvent = [typed = std::move(typed)](ElementEvent event, const std::string& text) {
            if (event == ElementEvent::Edit) typed(text);
        };
    }
    void showText(const std::string& text) override { element().setText(text); }
};

class ListBoxPart final : public detail::ListPart, public WebPart {
public:
    ListBoxPart(const ComboBox& box, const Row& row, detail::ListEvents events)
        : WebPart(ElementKind::ComboBox, row), entries_(box.list())
    {
        // The items go to the element as one string joined by bars, so entries A and B become
        // "A|B".
        std::string items;
        for (const std::string& entry : entries_) items += (items.empty() ? "" : "|") + entry;
        element().setItems(items);
        element().setText(box.text());
        element().setReadOnly(row.further.comboStyle == ComboStyle::DropDownList);
        element().onEvent = [events = std::move(events)](ElementEvent event, const std::string& text) {
            // A Change carries the picked entry's index as decimal text, so "2" picks the third
            // entry, while an Edit carries the text itself. std::stoi throws on text that doesn't
            // start with a number.
            if (event == ElementEvent::Change) events.picked(std::stoi(text));
            else if (event == ElementEvent::Edit) events.typed(text);
        };
    }
    void showText(const std::string& text) override { element().setText(text); }
    void showPick(int index) override
    {
        // An index outside the list, such as -1 for no pick, empties the text; the range is
        // checked before the cast to an unsigned index.
        element().setText(index < 0 || index >= static_cast<int>(entries_.size()) ? std::string() :
                                                                                    entries_[static_cast<std::size_t>(index)]);
    }

private:
    // A copy of the list from when the part was made, in the order the element got it, so
    // showPick's index means the same entry in both.
    std::vector<std::string> entries_;
};

} // namespace

} // namespace forms::web

namespace forms::detail {

std::unique_ptr<TextPart> makePart(TextBox& box, const Row& row, std::function<void(const std::string&)> typed)
{
    auto part = std::make_unique<web::TextBoxPart>(row, box.text(), std::move(typed));
    // Lets partOf find this part from the box, as the page's reader does to describe a control.
    part->shows(box);
    return part;
}

std::unique_ptr<ListPart> makePart(ComboBox& box, const Row& row, ListEvents events)
{
    auto part = std::make_unique<web::ListBoxPart>(box, row, std::move(events));
    part->shows(box);
    return part;
}

} // namespace forms::detail
