/*
 * Makes a caption's accessible name by passing it through readerText().
 */
#include "forms/qt/accessible.h"
#include "forms/reader.h"

namespace forms::detail {

QString readerName(const std::string& caption) { return QString::fromStdString(readerText(caption)); }

} // namespace forms::detail
