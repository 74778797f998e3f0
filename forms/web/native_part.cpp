#include "forms/web/native_part.h"

#include <map>
#include <string>

#include "forms/reader.h"

namespace forms::web {

namespace {
std::map<const Control*, WebPart*>& shown()
{
    static std::map<const Control*, WebPart*> parts;
    return parts;
}
} // namespace

WebPart::~WebPart()
{
    if (control_) shown().erase(control_);
}

void WebPart::shows(const Control& control)
{
    control_ = &control;
    shown()[control_] = this;
}

WebPart* partOf(const Control& control)
{
    const auto found = shown().find(&control);
    return found == shown().end() ? nullptr : found->second;
}

WebPart::WebPart(ElementKind kind, const Row& row) : element_(*WebClock::current(), kind, nullptr)
{
    element_.setControlName(row.name);
    element_.setText(row.caption);
    element_.setStyle(row.colors.back, row.colors.fore, row.font);
    element_.setTabIndex(row.further.tab.value_or(0), row.further.tabStop);
}

void WebPart::join(NativePart& host, const detail::PixelRect& device)
{
    // Every part of a page is the page's; a part of another backend has no element.
    if (auto* container = dynamic_cast<WebPart*>(&host)) element_.adopt(container->element_);
    element_.place(device);
}

// As the desktop names its widgets: spaced-out letters read as the word they spell,
// half-width kana as full-width.
void WebPart::setAccessibleName(const std::string& name)
{
    name_ = readerText(name);
    element_.setAccessibleName(name_);
}

} // namespace forms::web
