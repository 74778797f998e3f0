#pragma once
// Private to the forms layer: why the system refused to write a file, said to the
// teacher in Japanese. The common reasons get a sentence of their own, followed by the
// system's own words in brackets, so that nothing the system said is lost; any other
// reason is the system's words alone.
#include <string>
#include <string_view>

namespace forms::detail {

// From an errno value such as EACCES: "書き込む権限がありません（Permission denied）".
std::string systemReason(int error);

// From a message that holds the system's words, as a file's error text does
// ("No space left on device", or a sentence around them): the same, found by the
// words the system uses for each common reason, in its own language or in English.
std::string systemReason(std::string_view words);

} // namespace forms::detail
