#include "forms/color.h"

#include "forms/error.h"

namespace forms {

Color Color::resolved() const
{
    if (!isSystem()) return *this;
    // Fixed values rather than the desktop theme's, so that a lesson looks the same in
    // every classroom and its pictures can be checked pixel by pixel.
    switch (value & 0xFF) {
    case 0x05: return rgb(0xFF, 0xFF, 0xFF); // window background
    case 0x08: return rgb(0x00, 0x00, 0x00); // window text
    case 0x0F: return rgb(0xF0, 0xF0, 0xF0); // button face
    case 0x12: return rgb(0x00, 0x00, 0x00); // button text
    case 0x10: return rgb(0xA0, 0xA0, 0xA0); // button shadow
    case 0x14: return rgb(0xFF, 0xFF, 0xFF); // button highlight
    case 0x11: return rgb(0x6D, 0x6D, 0x6D); // grey text
    default: return rgb(0xF0, 0xF0, 0xF0);
    }
}

Color QBColor(int index)
{
    static constexpr std::uint32_t palette[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    if (index < 0 || index > 15) throw RuntimeError(ErrorKind::InvalidValue, "QBColor index");
    return Color(palette[index]);
}

} // namespace forms
