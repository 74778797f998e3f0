#pragma once
#include <string>
#include <vector>

#include "forms/control.h"

namespace forms {

// A list whose text can also be typed.
class ComboBox : public Windowed {
public:
    ComboBox(Container* container, const Row& row);
    // The entry picked or the text typed.
    std::string text() const;
    void setText(const std::string& text);
    std::vector<std::string> list() const;
    void pick(int index);
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

private:
    ComboBox(const ComboBox& original, const std::string& name);
    void build();
};

} // namespace forms
