#pragma once
// A surface's windowless children in the page. Lines and shapes are painted on the
// surface's canvas above its drawing, in stacking order; a label is its own text
// element above the canvas (its part, forms/web/labels.cpp), which readers read as
// text. Changes are gathered and sent once, before the program next yields to the
// browser.
#include <string>

#include "forms/web/element.h"

namespace forms {
class Surface;
} // namespace forms

namespace forms::detail {

// What windowless controls paint with in the page: each adds its drawing operations
// to the canvas's list, or sets up its own element.
class Painter {
public:
    // A drawing operation of the page's, as JSON.
    void add(const std::string& op);
    std::string ops() const { return "[" + ops_ + "]"; }

private:
    std::string ops_;
};

} // namespace forms::detail

namespace forms::web {

class Windowless {
public:
    Windowless(const Surface& surface, Element& canvas);
    ~Windowless();
    Windowless(const Windowless&) = delete;
    Windowless& operator=(const Windowless&) = delete;

    // Something of the children changed: they are shown again before the next yield.
    void changed();
    // Sends what changed; called before the program yields.
    void send();

private:
    const Surface& surface_;
    Element& canvas_;
    std::string sent_;
};

// A colour as JSON, the empty string for none.
std::string cssOf(Color colour);
// A number as JSON.
std::string numberOf(double v);

} // namespace forms::web
