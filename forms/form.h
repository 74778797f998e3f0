#pragma once
// The window of a lesson, built from its layout rows. The window has the fixed client
// size of its layout, cannot be resized, opens centred on the screen, and ends the
// program when its close box is clicked.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/controlarray.h"
#include "forms/surface.h"

namespace forms {

class Form : public Surface {
public:
    // `stacking` names the windowless controls topmost first; those it leaves out stack
    // in the order of their rows, later rows above earlier ones.
    Form(const FormRow& self, std::span<const Row> rows, std::span<const std::string_view> stacking);
    ~Form() override;

    const std::string& caption() const { return caption_; }

    // Raised once by the application before the window first shows.
    std::function<void()> onLoad;

    template <typename T>
    T& control(std::string_view name) const
    {
        auto* c = dynamic_cast<T*>(&find(name));
        if (!c) throw RuntimeError(ErrorKind::InvalidValue, "control " + std::string(name) + " is of another kind");
        return *c;
    }
    template <typename T>
    ControlArray<T> array(std::string_view name) const
    {
        return ControlArray<T>(findArray(name));
    }

    Control& find(std::string_view name) const;
    ControlArrayBase& findArray(std::string_view name) const;
    // Every control, in the order it was made.
    std::vector<Control*> controls() const;

    // Takes a control that Load made; it is hidden and stacks just below the element it
    // was copied from, so a trail left behind a moving object stays under it.
    Control& adoptLoaded(std::unique_ptr<Control> control, const Control& original);

    void show();
    std::unique_ptr<Control> copyAs(const std::string&) const override;

private:
    Control& make(const Row& row);
    void addNamed(Control& control);

    std::string caption_;
    Control* firstFocus_ = nullptr;
    std::vector<std::unique_ptr<Control>> owned_;
    std::map<std::string, Control*, std::less<>> byName_;
    std::map<std::string, std::unique_ptr<ControlArrayBase>, std::less<>> arrays_;
};

// Splits "Shape1(3)" into "Shape1" and 3; a plain name gives index -1.
std::pair<std::string, int> splitArrayName(std::string_view name);

} // namespace forms
