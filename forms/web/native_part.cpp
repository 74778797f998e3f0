#include "forms/web/native_part.h"

namespace forms::web {

void WebPart::join(NativePart& host, const detail::PixelRect& device)
{
    // Every part of a page is the page's; a part of another backend has no element.
    if (auto* container = dynamic_cast<WebPart*>(&host)) element_.adopt(container->element_);
    element_.place(device);
}

void WebPart::setAccessibleName(const std::string& name)
{
    name_ = name;
    element_.setAccessibleName(name);
}

} // namespace forms::web
