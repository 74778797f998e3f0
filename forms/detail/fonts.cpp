#include "forms/detail/fonts.h"

#include <cmath>

#include <QStringList>

namespace forms::detail {

QFont fontFor(FontSpec spec)
{
    if (spec.points <= 0) spec = platformDefaultFont;
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                      QStringLiteral("TakaoPGothic")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(std::lround(spec.points * 96.0 / 72.0)));
    font.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
    return font;
}

} // namespace forms::detail
