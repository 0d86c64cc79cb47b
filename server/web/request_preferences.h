// What a request's headers ask of a file's answer: the gzip copy, or none when the client's
// copy is still current.
#pragma once

#include <string_view>

namespace server {

// Accept-Encoding: gzip (or x-gzip, or *) with a q-value above 0.
bool acceptsGzip(std::string_view acceptEncoding);

// If-None-Match: "*" or a list holding `etag`, compared weakly (W/ ignored).
bool matchesEtag(std::string_view ifNoneMatch, std::string_view etag);

}  // namespace server
