#pragma once
// Integer (16-bit) and Long (32-bit) whole numbers whose arithmetic is checked:
// a result out of range raises the runtime's overflow error instead of wrapping.
// Single is the type of every position and size.
#include <compare>
#include <cstdint>
#include <limits>

#include "forms/error.h"

namespace forms {

using Single = float;

[[noreturn]] void raiseOverflow();

template <typename Rep> class Checked {
public:
    constexpr Checked() = default;
    // Implicit from a plain whole number so that literals mix in as they do in the
    // lessons' formulas. Taken as long long so that a literal too large for an int is
    // checked rather than wrapped into range on its way in.
    constexpr Checked(long long v) : v_(narrow(v)) {}
    template <typename Other>
    requires(sizeof(Other) < sizeof(Rep)) constexpr Checked(Checked<Other> other) : v_(other.value()) {}

    constexpr Rep value() const { return v_; }
    explicit constexpr operator double() const { return v_; }
    explicit constexpr operator int() const { return v_; }
    explicit constexpr operator Single() const { return static_cast<Single>(v_); }

    friend constexpr Checked operator+(Checked a, Checked b) { return fromWide(wide(a) + wide(b)); }
    friend constexpr Checked operator-(Checked a, Checked b) { return fromWide(wide(a) - wide(b)); }
    friend constexpr Checked operator*(Checked a, Checked b) { return fromWide(wide(a) * wide(b)); }
    constexpr Checked operator-() const { return fromWide(-wide(*this)); }
    constexpr Checked& operator+=(Checked b) { return *this = *this + b; }
    constexpr Checked& operator-=(Checked b) { return *this = *this - b; }

    friend constexpr bool operator==(Checked a, Checked b) { return a.v_ == b.v_; }
    friend constexpr auto operator<=>(Checked a, Checked b) { return a.v_ <=> b.v_; }

    // Whole-number division that truncates towards zero, the lessons' `\`.
    friend constexpr Checked intDiv(Checked a, Checked b)
    {
        if (b.v_ == 0) raiseOverflow();
        return fromWide(wide(a) / wide(b));
    }

    static constexpr long long min() { return std::numeric_limits<Rep>::min(); }
    static constexpr long long max() { return std::numeric_limits<Rep>::max(); }

private:
    static constexpr long long wide(Checked c) { return c.v_; }
    static constexpr Checked fromWide(long long w)
    {
        Checked c;
        c.v_ = narrow(w);
        return c;
    }
    static constexpr Rep narrow(long long w)
    {
        if (w < min() || w > max()) raiseOverflow();
        return static_cast<Rep>(w);
    }

    Rep v_ = 0;
};

using Integer = Checked<std::int16_t>;
using Long = Checked<std::int32_t>;

// A place or length as a lesson hands it to a control or a drawing method: a Single,
// or an Integer, which the runtime converts to a Single as the platform does.
class Coordinate {
public:
    constexpr Coordinate(Single v) : v_(v) {}
    constexpr Coordinate(Integer v) : v_(static_cast<Single>(v)) {}
    constexpr operator Single() const { return v_; }

private:
    Single v_;
};

} // namespace forms
