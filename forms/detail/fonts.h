#pragma once
#include <QFont>

#include "forms/layout.h"

namespace forms::detail {

// The layout's "ＭＳ Ｐゴシック" first, then the Japanese proportional gothics that
// stand in for it. Sizes are pixels as at 96 dots per inch, whatever the screen's
// logical dpi, so that captions fit the fixed layout.
QFont fontFor(FontSpec spec);

// The platform's default font: the same family at 9 pt.
inline constexpr FontSpec platformDefaultFont{9, false};

} // namespace forms::detail
