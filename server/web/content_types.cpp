// The types a browser needs to run the page: a module script must be JavaScript, and WebAssembly
// compiles while it streams only as application/wasm.
#include "server/web/content_types.h"

#include <array>
#include <utility>

namespace server {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kTypes{{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".data", "application/octet-stream"},
    {".png", "image/png"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".svg", "image/svg+xml"},
    {".css", "text/css; charset=utf-8"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
    {".gz", "application/gzip"},
}};

}  // namespace

std::string_view contentTypeOf(const std::filesystem::path& file) {
  const auto extension = file.extension().string();
  for (const auto& [suffix, type] : kTypes) {
    if (extension == suffix) return type;
  }
  return "application/octet-stream";
}

}  // namespace server
