#include "forms/web/windowless.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "forms/surface.h"
#include "forms/web/web_clock.h"

extern "C" {
void lessons_web_over(int id, const char* ops);
}

namespace forms::detail {

void Painter::add(const std::string& op)
{
    if (op.empty()) return;
    if (!ops_.empty()) ops_ += ",";
    ops_ += op;
}

} // namespace forms::detail

namespace forms::web {

namespace {

// Every surface with changes not yet sent.
std::set<Windowless*>& waiting()
{
    static std::set<Windowless*> surfaces;
    return surfaces;
}

void sendAll()
{
    const auto surfaces = waiting();
    waiting().clear();
    for (Windowless* w : surfaces) w->send();
}

} // namespace

// Both are made for every windowless child each time one of them changes, so the
// common cases skip printf.
std::string cssOf(Color c)
{
    if (c == unset) return "\"\"";
    const Color r = c.resolved();
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "\"#000000\"";
    const int parts[] = {r.red(), r.green(), r.blue()};
    for (int i = 0; i < 3; ++i) {
        text[2 + 2 * i] = digits[(parts[i] >> 4) & 15];
        text[3 + 2 * i] = digits[parts[i] & 15];
    }
    return text;
}

std::string numberOf(double v)
{
    // A whole number of fewer than seven digits prints as %.6g prints it.
    if (v == std::floor(v) && std::fabs(v) < 1e6) return std::to_string(static_cast<long>(v));
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

Windowless::Windowless(const Surface& surface, Element& canvas) : surface_(surface), canvas_(canvas)
{
    WebClock::beforeYield(sendAll);
}

Windowless::~Windowless() { waiting().erase(this); }

void Windowless::changed() { waiting().insert(this); }

void Windowless::send()
{
    detail::Painter painter;
    for (const forms::Windowless* child : surface_.paintOrder())
        if (child->visible()) child->paint(painter);
    const std::string ops = painter.ops();
    if (ops == sent_) return;
    sent_ = ops;
    lessons_web_over(canvas_.id(), ops.c_str());
}

} // namespace forms::web
