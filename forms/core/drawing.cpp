#include "forms/core/drawing.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace forms::detail {

namespace {

void mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }
// The browser's library has no std::bit_cast yet.
std::size_t bits(double v)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return static_cast<std::size_t>(b);
}

// Everything that decides which pixels an operation covers, colours left out: a later
// operation with the same covers exactly the pixels of the earlier.
bool coversExactly(const DrawOp& later, const DrawOp& earlier)
{
    if (later.kind != earlier.kind || later.a != earlier.a) return false;
    switch (later.kind) {
    case DrawOp::Kind::Line: return later.b == earlier.b && later.width == earlier.width;
    // An open circle leaves the inside of a filled one showing.
    case DrawOp::Kind::Circle:
        return later.radius == earlier.radius && later.width == earlier.width && (later.filled || !earlier.filled);
    case DrawOp::Kind::Text:
        return later.text == earlier.text && later.font.points == earlier.font.points && later.font.bold == earlier.font.bold;
    }
    return false;
}

std::size_t placeHash(const DrawOp& op)
{
    std::size_t h = static_cast<std::size_t>(op.kind);
    mix(h, bits(op.a.x));
    mix(h, bits(op.a.y));
    return h;
}

} // namespace

bool DrawOpList::add(DrawOp op)
{
    const std::size_t place = placeHash(op);
    auto& here = byPlace_[place];
    bool replaced = false;
    for (auto it = here.begin(); it != here.end(); ++it) {
        Slot& earlier = slots_[*it];
        if (earlier.live && coversExactly(op, earlier.op)) {
            earlier.live = false;
            --live_;
            here.erase(it);
            replaced = true;
            break;
        }
    }
    here.push_back(slots_.size());
    slots_.push_back({std::move(op), true});
    ++live_;
    // Covered slots are dropped once they outnumber the live ones, so the list stays
    // within twice what is still showing.
    if (slots_.size() > 64 && slots_.size() > 2 * live_) compact();
    return replaced;
}

void DrawOpList::clear()
{
    slots_.clear();
    byPlace_.clear();
    live_ = 0;
}

void DrawOpList::compact()
{
    std::vector<Slot> kept;
    kept.reserve(live_);
    byPlace_.clear();
    for (Slot& s : slots_) {
        if (!s.live) continue;
        byPlace_[placeHash(s.op)].push_back(kept.size());
        kept.push_back(std::move(s));
    }
    slots_ = std::move(kept);
}

} // namespace forms::detail
