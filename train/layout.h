#pragma once
#include <span>
#include <string_view>

#include "forms/layout.h"

namespace train {

extern const forms::FormRow window;
std::span<const forms::Row> layout();
std::span<const std::string_view> stacking();

} // namespace train
