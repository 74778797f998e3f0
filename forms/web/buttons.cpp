// The page's buttons, check boxes, option buttons and frames: a button, a check box
// or radio input, a group. A pupil's click is handed to the control's click(), and
// the core decides what it changes; the element then shows what the core says.
#include <memory>

#include "forms/checkbox.h"
#include "forms/commandbutton.h"
#include "forms/core/backend.h"
#include "forms/frame.h"
#include "forms/optionbutton.h"
#include "forms/web/native_part.h"

namespace forms::web {

namespace {

class ButtonPart final : public WebPart {
public:
    ButtonPart(CommandButton& button, const Row& row) : WebPart(ElementKind::Button, row)
    {
        setAccessibleName(std::string(row.caption));
        // Only a graphical button shows its own colour.
        if (row.further.buttonStyle != ButtonStyle::Graphical) element().setStyle(unset, row.colors.fore, row.font);
        element().onEvent = [&button](ElementEvent event, const std::string&) {
            if (event == ElementEvent::Click) button.click();
        };
    }
};

class FramePart final : public WebPart {
public:
    explicit FramePart(const Row& row) : WebPart(ElementKind::Frame, row) { setAccessibleName(std::string(row.caption)); }
};

// The browser ticks the box or selects the radio itself as it is clicked; the core's
// state is shown again after the click, so a click the core refuses changes nothing.
class TickPart final : public detail::CheckPart, public WebPart {
public:
    TickPart(CheckBox& box, const Row& row) : WebPart(ElementKind::CheckBox, row)
    {
        setAccessibleName(std::string(row.caption));
        element().setChecked(row.further.selected);
        element().onEvent = [this, &box](ElementEvent event, const std::string&) {
            if (event != ElementEvent::Click) return;
            box.click();
            element().setChecked(box.value() != 0);
        };
    }
    void showTicked(bool ticked) override { element().setChecked(ticked); }
};

class OptionPartOnPage final : public detail::OptionPart, public WebPart {
public:
    OptionPartOnPage(OptionButton& option, const Row& row) : WebPart(ElementKind::Radio, row)
    {
        setAccessibleName(std::string(row.caption));
        element().setChecked(row.further.selected);
        element().onEvent = [this, &option](ElementEvent event, const std::string&) {
            if (event != ElementEvent::Click) return;
            option.click();
            element().setChecked(option.value() == True);
        };
    }
    void showSelected(bool selected) override { element().setChecked(selected); }
};

template <typename Part, typename Control, typename... Args> std::unique_ptr<Part> shown(Control& control, Args&&... args)
{
    auto part = std::make_unique<Part>(std::forward<Args>(args)...);
    part->shows(control);
    return part;
}

} // namespace

} // namespace forms::web

namespace forms::detail {

std::unique_ptr<NativePart> makePart(CommandButton& button, const Row& row)
{
    return web::shown<web::ButtonPart>(button, button, row);
}

std::unique_ptr<NativePart> makePart(Frame& frame, const Row& row) { return web::shown<web::FramePart>(frame, row); }

std::unique_ptr<CheckPart> makePart(CheckBox& box, const Row& row) { return web::shown<web::TickPart>(box, box, row); }

std::unique_ptr<OptionPart> makePart(OptionButton& option, const Row& row)
{
    return web::shown<web::OptionPartOnPage>(option, option, row);
}

} // namespace forms::detail
