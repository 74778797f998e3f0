#pragma once
#include "forms/reader.h"

namespace train {

// What screen readers are told of the window beyond its captions.
const forms::ReaderGuide& readerGuide();

} // namespace train
