/*
 * Builds the text and kind of a RuntimeError: message() joins the kind's fixed wording with an
 * optional detail, and the constructor keeps the kind beside it.
 */
#include "forms/integer.h"

namespace forms {

namespace {
std::string message(ErrorKind kind, const std::string& detail)
{
    if (detail.empty()) return describe(kind);
    if (kind == ErrorKind::NoSuchControl) return "no control '" + detail + "' in the layout";
    // InvalidValue with "a frame cannot be loaded" gives "invalid property value: a frame cannot
    // be loaded".
    return std::string(describe(kind)) + ": " + detail;
}
} // namespace

RuntimeError::RuntimeError(ErrorKind kind, const std::string& detail) : std::runtime_error(message(kind, detail)), kind_(kind) {}

const char* describe(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Overflow: return "overflow";
    case ErrorKind::AlreadyLoaded: return "control array element already loaded";
    case ErrorKind::NotLoaded: return "control array element does not exist";
    case ErrorKind::InvalidValue: return "invalid property value";
    case ErrorKind::NoSuchControl: return "no such control in the layout";
    }
    // Reached only by a value outside the cases above.
    return "runtime error";
}

void raiseOverflow() { throw RuntimeError(ErrorKind::Overflow); }

} // namespace forms
