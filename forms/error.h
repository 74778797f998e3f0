#pragma once
// The runtime's errors. A lesson never traps them: the dispatcher that called the
// handler stops it, reports one line and lets the program go on.
#include <stdexcept>
#include <string>

namespace forms {

enum class ErrorKind {
    Overflow,      // a checked Integer or Long, or a conversion, left its range
    AlreadyLoaded, // Load of a control array index that exists
    NotLoaded,     // use of a control array index that was never loaded
    InvalidValue,  // a property given a value it cannot take
    NoSuchControl, // a name that no row of the layout has
};

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(ErrorKind kind, const std::string& detail = {});
    ErrorKind kind() const { return kind_; }

private:
    ErrorKind kind_;
};

const char* describe(ErrorKind kind);

} // namespace forms
