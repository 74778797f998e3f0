#pragma once
#include <string>

#include "forms/control.h"

namespace forms {

// A captioned box that groups option buttons: selecting one clears the others.
class Frame : public Container {
public:
    Frame(Container* container, const Row& row);
    const std::string& caption() const { return caption_; }
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

private:
    void build();
    std::string caption_;
};

} // namespace forms
