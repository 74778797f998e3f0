#pragma once
#include <string>
#include <vector>

#include "forms/control.h"

namespace forms {

namespace detail {
class ListPart;
}

// A list whose text can also be typed.
class ComboBox : public Windowed {
public:
    ComboBox(Container* container, const Row& row);
    // The entry picked or the text typed.
    std::string text() const { return text_; }
    // A list whose text cannot be typed picks the entry of that text, if it has one.
    void setText(const std::string& text);
    std::vector<std::string> list() const { return entries_; }
    // An index outside the list picks none and leaves no text.
    void pick(int index);
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

private:
    ComboBox(const ComboBox& original, const std::string& name);
    void build();
    bool typeable() const;

    std::vector<std::string> entries_;
    std::string text_;
    int picked_ = -1;
    detail::ListPart* part_ = nullptr; // owned by Windowed
};

} // namespace forms
