// A label in the page: a text element of its own over its place, which the core places,
// shows and names, and which the label's painting gives its caption's look. Readers
// read its text; the pointer passes through it to what lies below.
#include <cmath>
#include <memory>

#include "forms/core/backend.h"
#include "forms/label.h"
#include "forms/web/native_part.h"
#include "forms/web/windowless.h"

extern "C" {
double lessons_web_measure(const char* text, double pixels, int bold);
void lessons_web_names(int label, int control);
}

namespace forms::web {

namespace {

class LabelElement final : public detail::LabelPart, public WebPart {
public:
    explicit LabelElement(const Label& label) : WebPart(*WebClock::current(), ElementKind::Label)
    {
        element().setControlName(label.name());
        // Below every windowed control of its container, as it is painted there.
        element().setTabIndex(-1, false);
    }
    // The caption is the label's name, and the text it shows.
    void setAccessibleName(const std::string& name) override
    {
        WebPart::setAccessibleName(name);
        element().setText(name);
    }
    Size measure(const std::string& text, const FontSpec& font) const override
    {
        const double pixels = std::round((font.points > 0 ? font.points : 9) * 96.0 / 72.0);
        return {static_cast<int>(std::ceil(lessons_web_measure(text.c_str(), pixels, font.bold ? 1 : 0))),
                static_cast<int>(pixels)};
    }
    void names(const Windowed& control) override
    {
        if (WebPart* part = partOf(control)) lessons_web_names(element().id(), part->element().id());
    }
    // The look its painting gives it: told again only when it changes.
    void look(Color back, Color fore, const FontSpec& font)
    {
        if (shown_ && back == back_ && fore == fore_ && font.points == font_.points && font.bold == font_.bold) return;
        shown_ = true;
        back_ = back;
        fore_ = fore;
        font_ = font;
        element().setStyle(back, fore, font);
    }

private:
    bool shown_ = false;
    Color back_, fore_;
    FontSpec font_;
};

} // namespace

} // namespace forms::web

namespace forms {

// The label's own element shows it; painting gives that element the label's look.
void Label::paint(detail::Painter&) const
{
    static_cast<web::LabelElement&>(*part_).look(transparent_ ? Color(unset) : backColor_, foreColor_, row_.font);
}

} // namespace forms

namespace forms::detail {

std::unique_ptr<LabelPart> makePart(Label& label)
{
    auto part = std::make_unique<web::LabelElement>(label);
    part->shows(label);
    return part;
}

} // namespace forms::detail
