#pragma once
#include "forms/reader.h"

namespace balldrop {

// What screen readers are told of the window beyond its captions.
const forms::ReaderGuide& readerGuide();

} // namespace balldrop
