// Accept-Encoding through Beast's list grammar; If-None-Match is a plain list of quoted tags.
#include "server/web/request_preferences.h"

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/rfc7230.hpp>
#include <cstdlib>
#include <string>

namespace server {

namespace {

namespace beast = boost::beast;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A q-value ("0.5"); 0 when unreadable.
double quality(beast::string_view text) {
  const std::string value{text};
  char* end = nullptr;
  const double parsed = std::strtod(value.c_str(), &end);
  return end == value.c_str() + value.size() ? parsed : 0;
}

}  // namespace

bool acceptsGzip(std::string_view acceptEncoding) {
  double gzip = -1;
  double any = -1;
  for (const auto& [coding, parameters] :
       beast::http::ext_list{beast::string_view{acceptEncoding.data(), acceptEncoding.size()}}) {
    double q = 1;
    for (const auto& [name, value] : parameters) {
      if (beast::iequals(name, "q")) q = quality(value);
    }
    if (beast::iequals(coding, "gzip") || beast::iequals(coding, "x-gzip")) gzip = q;
    if (coding == "*") any = q;
  }
  return gzip >= 0 ? gzip > 0 : any > 0;
}

bool matchesEtag(std::string_view ifNoneMatch, std::string_view etag) {
  const auto opaque = [](std::string_view tag) {
    return tag.starts_with("W/") ? tag.substr(2) : tag;
  };
  while (!ifNoneMatch.empty()) {
    const auto comma = ifNoneMatch.find(',');
    const auto tag = trimmed(ifNoneMatch.substr(0, comma));
    if (tag == "*" || (!tag.empty() && opaque(tag) == opaque(etag))) return true;
    if (comma == std::string_view::npos) break;
    ifNoneMatch.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace server
