// What the reader's model decides to tell, in the page: moving objects and printed
// lines as elements that show nothing but stand where they are seen, so that touch
// exploration finds them there; the status line and the results list after the
// lesson; announcements through the live region.
#include <memory>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/core/backend.h"
#include "forms/form.h"
#include "forms/surface.h"
#include "forms/web/native_part.h"

namespace forms::web {

namespace {

// The element a container's children stand in, once it has one.
const Element* hostOf(const Container& container)
{
    auto* part = dynamic_cast<WebPart*>(&container.childHost());
    return part ? &part->element() : nullptr;
}

class Note : public detail::ReaderElement {
public:
    Note(const Container& in, const std::string& name) : element_(*WebClock::current(), ElementKind::Note, hostOf(in))
    {
        element_.setText(name);
    }
    void describe(const std::string& description) override { element_.setDescription(description); }

protected:
    Element element_;
};

class ObjectNote final : public Note {
public:
    ObjectNote(const Boxed<Windowless>& shape, const std::string& name) : Note(*shape.container(), name), shape_(shape)
    {
        // The shape has no element of its own: this is the one that stands for it.
        element_.setControlName(shape.name());
        element_.setAccessibleName(name);
        follow();
    }
    void follow() override
    {
        element_.place(shape_.deviceRect());
        element_.setVisible(shape_.visible());
    }

private:
    const Boxed<Windowless>& shape_;
};

// The default font's characters are about 12 pixels wide, as the printed lines are.
class PrintedNote final : public Note {
public:
    PrintedNote(const Surface& surface, const PrintedText& text, const std::string& name) : Note(surface, name)
    {
        const int width = 12 * static_cast<int>(text.text.size() / 2 + 1);
        element_.place({static_cast<int>(text.x), static_cast<int>(text.y), width, 16});
    }
    void follow() override {}
};

class PageReader final : public detail::ReaderPart {
public:
    std::unique_ptr<detail::ReaderElement> object(const Boxed<Windowless>& shape, const std::string& name) override
    {
        return std::make_unique<ObjectNote>(shape, name);
    }
    std::unique_ptr<detail::ReaderElement> printed(const Surface& surface, const PrintedText& text,
                                                   const std::string& name) override
    {
        return std::make_unique<PrintedNote>(surface, text, name);
    }
    void describe(const Windowed& control, const std::string& description) override
    {
        if (WebPart* part = partOf(control)) part->element().setDescription(description);
    }
    void setStatus(const std::string& text) override { web::setStatus(text); }
    void announce(const std::string& sentence) override { web::announce(sentence); }
    void showResults(const std::vector<std::string>& lines) override { setResults(lines); }
    // A text box's text is never spoken as it changes in the page: only the live region
    // speaks unasked.
    void keepQuiet(const TextBox&) override {}
    void tellText(const TextBox&, const std::string&) override {}
};

} // namespace

} // namespace forms::web

namespace forms::detail {

std::unique_ptr<ReaderPart> makeReaderPart(Form&) { return std::make_unique<web::PageReader>(); }

} // namespace forms::detail
