#pragma once
#include "forms/surface.h"

namespace forms {

// A box with a picture at its natural size from its top-left corner, its own drawing
// surface and controls of its own.
class PictureBox : public Surface {
public:
    PictureBox(Container* container, const Row& row);
    bool hasBorder() const { return border_; }
    std::unique_ptr<Control> copyAs(const std::string& name) const override;

private:
    void build();
    bool border_ = true;
};

} // namespace forms
