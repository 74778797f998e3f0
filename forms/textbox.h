/*
 * A windowed control for a text, built either from a layout row in a container or, through copyAs,
 * from an existing box under a new name.
 */
#pragma once
#include <string>

#include "forms/control.h"

namespace forms {

namespace detail {
class TextPart;
}

class TextBox : public Windowed {
public:
    TextBox(Container* container, const Row& row);
    std::string text() const { return text_; }
    void setText(const std::string& text);
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

private:
    TextBox(const TextBox& original, const std::string& name);
    void build();

    std::string text_;
    detail::TextPart* part_ = nullptr; // owned by Windowed
};

} // namespace forms
