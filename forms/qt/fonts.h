#pragma once
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QString>

#include "forms/layout.h"

namespace forms::detail {

// The layout's "ＭＳ Ｐゴシック" first, then the Japanese proportional gothics that
// stand in for it. Sizes are pixels as at 96 dots per inch, whatever the screen's
// logical dpi, so that captions fit the fixed layout.
// At a zoom the pixel size grows with it, for widgets that lay out their own text.
QFont fontFor(FontSpec requested, double zoom = 1);

// Text on one line as the lessons' captions and printed labels were laid out: the
// digits, the blank and the ideographic blank (U+3000) take the widths they have in
// the proportional gothic the layouts were measured with, whatever font stands in for
// it, so that blanks between words and numbers place them where the layout expects
// and captions fit their places.
int textWidth(const QFont& font, const QString& text);

// The font narrowed, where its digits are wider than the layout's, for widgets that
// lay out their own text: a number then fits the room the layout gave it.
QFont withLayoutDigits(QFont font);
void drawText(QPainter& painter, QPointF topLeft, const QString& text);

// The platform's default font: the same family at 9 pt.
inline constexpr FontSpec platformDefaultFont{9, false};

} // namespace forms::detail
