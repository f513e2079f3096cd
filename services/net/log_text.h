#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Ostrum::Net {

// Text from the server made fit for one log line: control and non-ASCII bytes written as \xNN
// (\n, \r, \t by name), cut after maxBytes of the original with "..." and the full length.
std::string LogSafeText(std::string_view text, std::size_t maxBytes = 300);

} // namespace Ostrum::Net
