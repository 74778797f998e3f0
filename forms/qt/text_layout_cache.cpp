/*
 * Finds a font's entry, adding it when new, and measures a text or an ascent only when that entry
 * lacks it.
 */
#include "forms/qt/text_layout_cache.h"

#include <QFontMetricsF>

namespace forms::detail {

TextLayoutCache::PerFont& TextLayoutCache::entry(const QFont& font)
{
    if (last_ < fonts_.size() && fonts_[last_].first == font) return fonts_[last_].second;
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].first == font) {
            last_ = i;
            return fonts_[i].second;
        }
    last_ = fonts_.size();
    return fonts_.emplace_back(font, PerFont{}).second;
}

// The reference returned holds only until the next call: a new font may move the entries, and a
// new text may move or clear the table.
const LaidOutText& TextLayoutCache::get(const QFont& font, const QString& text, Measure measure)
{
    PerFont& f = entry(font);
    if (auto it = f.texts.constFind(text); it != f.texts.cend()) return *it;
    if (f.texts.size() >= textsPerFont) f.texts.clear();
    return *f.texts.insert(text, measure(font, text));
}

qreal TextLayoutCache::ascent(const QFont& font)
{
    PerFont& f = entry(font);
    if (f.ascent < 0) f.ascent = QFontMetricsF(font).ascent();
    return f.ascent;
}

} // namespace forms::detail
