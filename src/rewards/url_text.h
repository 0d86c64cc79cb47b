// Percent-encoding of address parts.
#pragma once

#include <string>

namespace rewards {

// Every byte but letters, digits and "-._~" as %XX; a space as "+" in a query value, or as %20
// in a path segment.
std::string percentEncode(const std::string& text, bool spaceAsPlus);

}  // namespace rewards
