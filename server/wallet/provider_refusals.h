// The provider's payment errors that prove nothing was paid, whatever their HTTP status.
#pragma once

#include <string_view>

namespace server {

// True when `message` is one of the provider's known definite refusals.
bool isDefiniteRefusal(std::string_view message);

}  // namespace server
