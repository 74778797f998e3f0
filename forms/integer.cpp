/*
 * Words the runtime's errors and holds the throw that checked arithmetic ends in.
 */
#include "forms/integer.h"

namespace forms {

// With a detail the message reads "overflow: detail"; without one, no colon is added.
RuntimeError::RuntimeError(ErrorKind kind, const std::string& detail)
    : std::runtime_error(detail.empty() ? describe(kind) : std::string(describe(kind)) + ": " + detail)
    , kind_(kind)
{
}

const char* describe(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Overflow: return "overflow";
    case ErrorKind::AlreadyLoaded: return "control array element already loaded";
    case ErrorKind::NotLoaded: return "control array element does not exist";
    case ErrorKind::InvalidValue: return "invalid property value";
    }
    return "runtime error";
}

// Division by zero in intDiv also arrives here.
void raiseOverflow() { throw RuntimeError(ErrorKind::Overflow); }

} // namespace forms
