#pragma once
// Private to the forms layer: what has been drawn on a surface since its last Cls, kept
// as operations so that a backend can paint it again at any size and write it out as
// vectors.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "forms/color.h"
#include "forms/layout.h"

namespace forms::detail {

// A point in the surface's pixels.
struct Point {
    double x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// One drawing operation in the surface's pixels.
struct DrawOp {
    enum class Kind { Line, Circle, Text };
    Kind kind = Kind::Line;
    Point a; // a line's start, a circle's centre, a text's top-left corner
    Point b; // a line's end
    double radius = 0;
    int width = 1; // pen width of lines and circles
    Color pen;
    bool filled = false;
    Color fill;
    std::string text; // UTF-8
    FontSpec font;
};

// The operations in the order they were drawn. An operation drawn exactly over an
// earlier one of the same shape takes its place, so a lesson that prints the same text
// at the same place on every tick keeps one entry for it, not one for every tick.
class DrawOpList {
public:
    // True if the operation took the place of an earlier one it lies exactly over.
    bool add(DrawOp op);
    // The operation added last.
    const DrawOp& last() const { return slots_.back().op; }
    void clear();
    std::size_t size() const { return live_; }
    // Entries held, covered ones not yet dropped included.
    std::size_t stored() const { return slots_.size(); }
    template <typename F> void forEach(F&& f) const
    {
        for (const Slot& s : slots_)
            if (s.live) f(s.op);
    }

private:
    struct Slot {
        DrawOp op;
        bool live = true;
    };
    void compact();

    std::vector<Slot> slots_;
    std::unordered_map<std::size_t, std::vector<std::size_t>> byPlace_; // hash of the covering key -> slots
    std::size_t live_ = 0;
};

} // namespace forms::detail
