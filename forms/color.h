#pragma once
// Colours as the lessons write them: &H00BBGGRR& (blue, green, red bytes). A value
// whose top byte is 80 names a system colour of the desktop instead.
#include <cstdint>

namespace forms {

struct Color {
    std::uint32_t value = 0;

    constexpr Color() = default;
    constexpr Color(std::uint32_t bbggrr) : value(bbggrr) {}

    constexpr bool isSystem() const { return (value >> 24) == 0x80; }
    constexpr int red() const { return value & 0xFF; }
    constexpr int green() const { return (value >> 8) & 0xFF; }
    constexpr int blue() const { return (value >> 16) & 0xFF; }

    // The plain colour this value stands for on screen, system colours resolved.
    Color resolved() const;

    friend constexpr bool operator==(Color, Color) = default;

    static constexpr Color rgb(int r, int g, int b) { return Color(static_cast<std::uint32_t>((b << 16) | (g << 8) | r)); }
};

namespace SystemColor {
inline constexpr Color ButtonFace{0x8000000Fu};
inline constexpr Color WindowBackground{0x80000005u};
inline constexpr Color WindowText{0x80000008u};
} // namespace SystemColor

// The sixteen colours of the classic palette by number (0 black ... 15 bright white).
Color QBColor(int index);

} // namespace forms
