#pragma once
// Private to the forms core: whether a click reaches a control.
#include "forms/control.h"

namespace forms::detail {

// Only when the control and every container it sits in are enabled: a disabled frame
// or window holds back the clicks of everything inside it.
inline bool takesClicks(const Control& control)
{
    for (const Control* c = &control; c; c = c->container())
        if (!c->enabled()) return false;
    return true;
}

} // namespace forms::detail
