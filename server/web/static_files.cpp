// Every file is answered with no-cache: its name does not change with the build, so a browser
// must ask again each time, which a matching ETag answers with a bodiless 304.
#include "server/web/static_files.h"

#include <ctime>
#include <memory>
#include <utility>

#include "server/web/content_types.h"
#include "server/web/request_preferences.h"

namespace server {

namespace {

// "Sun, 06 Nov 1994 08:49:37 GMT"
std::string httpDate(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const auto length = std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return {text, length};
}

// Differs for the gzip copy, whose bytes differ from the file's.
std::string etagOf(const OpenFile& file, bool gzip) {
  const auto nanoseconds =
      std::chrono::duration_cast<std::chrono::nanoseconds>(file.modified().time_since_epoch())
          .count();
  return "\"" + std::to_string(file.size()) + "-" + std::to_string(nanoseconds) +
         (gzip ? "-gz\"" : "\"");
}

}  // namespace

StaticFiles::StaticFiles(const std::filesystem::path& root, HttpRefusal refuse)
    : root_(root), refuse_(std::move(refuse)) {}

bool StaticFiles::serves(const std::string& decodedPath) const {
  return root_.find(decodedPath).file.has_value();
}

HttpResponse StaticFiles::get(const HttpRequest& request) const {
  const auto found = root_.find(request.path());
  if (!found.file) return refuse_(found.error == WebPathError::Malformed ? 400 : 404);
  std::optional<OpenFile> file;
  bool gzip = false;
  if (acceptsGzip(request.header("Accept-Encoding"))) {
    if (const auto copy = root_.sibling(*found.file, ".gz")) {
      file = OpenFile::open(*copy);
      gzip = file.has_value();
    }
  }
  if (!file) file = OpenFile::open(*found.file);
  if (!file) return refuse_(404);

  const auto etag = etagOf(*file, gzip);
  HttpResponse response{200, "", std::string{contentTypeOf(*found.file)}};
  response.headers = {{"Cache-Control", "no-cache"},
                      {"ETag", etag},
                      {"Last-Modified", httpDate(file->modified())},
                      {"Vary", "Accept-Encoding"},
                      {"X-Content-Type-Options", "nosniff"}};
  if (gzip) response.headers.emplace_back("Content-Encoding", "gzip");
  if (matchesEtag(request.header("If-None-Match"), etag)) {
    response.status = 304;
    return response;
  }
  response.file = std::make_shared<OpenFile>(std::move(*file));
  return response;
}

}  // namespace server
