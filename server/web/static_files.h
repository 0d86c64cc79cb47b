// The game's page and its files from a folder: GET and HEAD, gzip copies beside the files, and
// revalidation by ETag.
#pragma once

#include <filesystem>
#include <string>

#include "server/http/http_listener.h"
#include "server/web/web_path.h"

namespace server {

class StaticFiles {
 public:
  // `refuse` makes the 400 and 404 answers. Throws std::runtime_error when `root` is no folder.
  StaticFiles(const std::filesystem::path& root, HttpRefusal refuse);

  // The answer to a GET or HEAD of the request's path.
  HttpResponse get(const HttpRequest& request) const;
  // Whether the decoded path names a file served here.
  bool serves(const std::string& decodedPath) const;

 private:
  WebRoot root_;
  HttpRefusal refuse_;
};

}  // namespace server
