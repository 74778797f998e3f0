#pragma once
#include <string>

#include "forms/control.h"

namespace forms {

class TextBox : public Windowed {
public:
    TextBox(Container* container, const Row& row);
    std::string text() const;
    void setText(const std::string& text);
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

protected:
    void zoomChanged() override;

private:
    TextBox(const TextBox& original, const std::string& name);
    void build();
};

} // namespace forms
