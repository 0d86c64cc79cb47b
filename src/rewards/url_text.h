// Percent-encoding of address parts, and the slash a base address ends with.
#pragma once

#include <string>

namespace rewards {

// Every byte but letters, digits and "-._~" as %XX; a space as "+" in a query value, or as %20
// in a path segment.
std::string percentEncode(const std::string& text, bool spaceAsPlus);

// `url` with a "/" at its end, unless it is empty or has one.
std::string withTrailingSlash(std::string url);

}  // namespace rewards
