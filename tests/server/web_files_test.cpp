// The game's page served beside the API from a web root: which paths reach a file and which are
// refused, gzip copies, HEAD, revalidation, and API answers that stay what they were.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/server/support/raw_connection.h"
#include "tests/server/support/rig.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using test_support::RawConnection;
using test_support::Rig;
using test_support::Store;
using test_support::TempDir;

struct Reply {
  // Stays 0 when the reply could not be parsed, which matches no status the tests expect.
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;

  // Empty when absent.
  std::string header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
  }
};

// One request on a connection of its own, `target` sent as it stands.
Reply fetch(int port, const std::string& method, const std::string& target,
            const std::string& extraHeaders = "", const std::string& body = "") {
  RawConnection connection(port);
  // Asking for the close is what ends receive(), which without a marker reads until the server
  // hangs up.
  connection.send(method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders +
                  "Content-Length: " + std::to_string(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body);
  const auto raw = connection.receive();
  Reply reply;
  const auto headerEnd = raw.find("\r\n\r\n");
  // A status line needs 12 characters to hold its code: in "HTTP/1.1 200" the three digits start
  // at offset 9.
  if (raw.size() < 12 || headerEnd == std::string::npos) return reply;
  reply.status = std::stoi(raw.substr(9, 3));
  std::size_t at = raw.find("\r\n") + 2;
  while (at < headerEnd) {
    const auto lineEnd = raw.find("\r\n", at);
    const auto line = raw.substr(at, lineEnd - at);
    const auto colon = line.find(':');
    auto name = line.substr(0, colon);
    // HTTP header names ignore case, so lowering them lets the tests look up one spelling.
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    reply.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
    at = lineEnd + 2;
  }
  // The bytes as they came, with no decoding, so the gzip test can compare them with the stored
  // copy.
  reply.body = raw.substr(headerEnd + 4);
  return reply;
}

void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A page folder with its files, a gzip copy, a dotfile, a folder and symlinks in and out, beside
// a secret outside it and a sibling folder whose name starts like the root's.
struct WebRootFiles {
  // Declared before `www`, whose initializer reads it; destroying it removes the whole tree.
  TempDir dir;
  std::filesystem::path www = dir.path() / "www";

  WebRootFiles() {
    write(www / "index.html", "<!doctype html><title>page</title>");
    write(www / "satsferry.js", "console.log('game');");
    // Plain text in place of real gzip data: it differs from the script, so a reply shows which of
    // the two files was sent.
    write(www / "satsferry.js.gz", "gzip bytes of the script");
    // The explicit length keeps the zero bytes; taken as a C string, this would end at its first
    // byte and be empty.
    write(www / "satsferry.wasm", std::string("\0asm\1\0\0\0", 8));
    // 3 << 20 is 3,145,728 bytes.
    write(www / "satsferry.data", std::string(3 << 20, 'd'));
    write(www / "sw.js", "self.addEventListener('fetch', () => {});");
    write(www / "manifest.webmanifest", "{}");
    write(www / "sub" / "style.css", "body{}");
    write(www / ".env", "SECRET=1");
    write(www / "sub" / ".git" / "config", "[core]");
    write(dir.path() / "secret.txt", "outside");
    // The folder's path begins with the same characters as the root's, so a check on the text
    // prefix alone would take it for a part of the root.
    write(dir.path() / "www-other" / "x.txt", "beside");
    std::filesystem::create_symlink(www / "index.html", www / "home.html");
    std::filesystem::create_symlink(dir.path() / "secret.txt", www / "out.txt");
    std::filesystem::create_symlink(dir.path() / "www-other", www / "other");
    std::filesystem::create_symlink(www / ".env", www / "env.txt");
  }
};

struct WebFiles : ::testing::Test {
  WebRootFiles files;
  // Reads `files`, so it must be declared after it; likewise `port` needs the server that the rig
  // has started by then.
  Rig rig{Store::Sqlite, [this](ServerConfig& config) { config.webRoot = files.www.string(); }};
  int port = rig.server->port();
};

TEST_F(WebFiles, ServesFilesInsideTheRootAndRefusesEveryPathThatLeavesIt) {
  struct Case {
    const char* target;
    int status;
    const char* contentType;  // of a 200
  };
  // Dot segments, a zero byte and a backslash are a 400, plain or percent-encoded. Hidden,
  // outside, missing and folder paths are a 404, the same as a file that does not exist.
  // "/%252e%252e/secret.txt" decodes once to the odd but ordinary name "%2e%2e", so its 404 shows
  // that the path is not decoded twice.
  const Case cases[] = {
      {"/", 200, "text/html; charset=utf-8"},
      {"/index.html?level=1&report=json", 200, "text/html; charset=utf-8"},
      {"/satsferry.wasm", 200, "application/wasm"},
      {"/satsferry.data", 200, "application/octet-stream"},
      {"/manifest.webmanifest", 200, "application/manifest+json"},
      {"/sub/style.css", 200, "text/css; charset=utf-8"},
      {"/sub%2Fstyle.css", 200, "text/css; charset=utf-8"},
      {"/home.html", 200, "text/html; charset=utf-8"},
      {"/../secret.txt", 400, nullptr},
      {"/sub/../../secret.txt", 400, nullptr},
      {"/%2e%2e/secret.txt", 400, nullptr},
      {"/sub/..%2F..%2Fsecret.txt", 400, nullptr},
      {"/./index.html", 400, nullptr},
      {"/index.html%00.png", 400, nullptr},
      {"/sub%5C..%5C..%5Csecret.txt", 400, nullptr},
      {"/%252e%252e/secret.txt", 404, nullptr},
      {"/.env", 404, nullptr},
      {"/sub/.git/config", 404, nullptr},
      {"/env.txt", 404, nullptr},
      {"/out.txt", 404, nullptr},
      {"/other/x.txt", 404, nullptr},
      {"/missing.js", 404, nullptr},
      {"/sub", 404, nullptr},
      {"/sub/", 404, nullptr},
      {"//index.html", 404, nullptr},
  };
  for (const auto& each : cases) {
    const auto reply = fetch(port, "GET", each.target);
    EXPECT_EQ(reply.status, each.status) << each.target << "\n" << reply.body;
    // The refused cases have a null content type, which must not reach the comparison.
    if (each.status == 200) {
      EXPECT_EQ(reply.header("content-type"), each.contentType) << each.target;
    } else {
      // "outside" is the text of secret.txt and "SECRET" that of .env, so a refusal that still
      // carried either file's content would fail here.
      EXPECT_EQ(reply.body.find("outside"), std::string::npos) << each.target;
      EXPECT_EQ(reply.body.find("SECRET"), std::string::npos) << each.target;
    }
  }
  EXPECT_EQ(fetch(port, "GET", "/").body, "<!doctype html><title>page</title>");
  EXPECT_EQ(fetch(port, "GET", "/satsferry.data").body.size(), 3u << 20)
      << "a file larger than the socket's buffers arrives whole";
}

TEST_F(WebFiles, SendsTheGzipCopyOnlyToClientsThatAcceptIt) {
  struct Case {
    const char* acceptEncoding;
    bool gzip;
  };
  // A quality of 0 is a refusal. "*" covers gzip unless gzip is named itself, so "*, gzip;q=0"
  // gets the plain file, and the coding's name is matched without regard to case.
  const Case cases[] = {
      {nullptr, false},       {"gzip", true},         {"br, gzip;q=0.5", true},
      {"gzip;q=0", false},    {"deflate, br", false}, {"*", true},
      {"*, gzip;q=0", false}, {"GZIP", true},         {"identity", false},
  };
  for (const auto& each : cases) {
    // Null sends no header at all, which is a different case from "identity".
    const std::string header =
        each.acceptEncoding ? std::string{"Accept-Encoding: "} + each.acceptEncoding + "\r\n" : "";
    const auto reply = fetch(port, "GET", "/satsferry.js", header);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, each.gzip ? "gzip bytes of the script" : "console.log('game');")
        << (each.acceptEncoding ? each.acceptEncoding : "(none)");
    EXPECT_EQ(!reply.header("content-encoding").empty(), each.gzip);
    // The type describes the script inside, so it is the same for both copies.
    EXPECT_EQ(reply.header("content-type"), "text/javascript; charset=utf-8");
    // Expected on the plain reply too, since a cache has to know that the answer depends on this
    // header whichever copy it stored first.
    EXPECT_EQ(reply.header("vary"), "Accept-Encoding");
  }
  const auto plain = fetch(port, "GET", "/index.html", "Accept-Encoding: gzip\r\n");
  EXPECT_EQ(plain.header("content-encoding"), "") << "no copy beside it";
}

TEST_F(WebFiles, AnswersHeadWithTheHeadersOfGetAndRevalidatesByEtag) {
  const auto head = fetch(port, "HEAD", "/satsferry.data");
  EXPECT_EQ(head.status, 200);
  // The length of the whole file, although no body follows.
  EXPECT_EQ(head.header("content-length"), std::to_string(3 << 20));
  EXPECT_TRUE(head.body.empty());

  for (const char* page : {"/", "/sw.js", "/satsferry.wasm"}) {
    const auto first = fetch(port, "GET", page);
    EXPECT_EQ(first.header("cache-control"), "no-cache") << page;
    ASSERT_FALSE(first.header("etag").empty()) << page;
    EXPECT_FALSE(first.header("last-modified").empty()) << page;
    // The matching tag comes second in the list, so the server has to look at each entry and not
    // compare the header as a whole.
    const auto again =
        fetch(port, "GET", page, "If-None-Match: \"other\", " + first.header("etag") + "\r\n");
    EXPECT_EQ(again.status, 304) << page;
    EXPECT_TRUE(again.body.empty());
    EXPECT_EQ(again.header("etag"), first.header("etag"));
    EXPECT_EQ(fetch(port, "GET", page, "If-None-Match: \"stale\"\r\n").status, 200) << page;
  }
  const auto plain = fetch(port, "GET", "/satsferry.js");
  const auto gzip = fetch(port, "GET", "/satsferry.js", "Accept-Encoding: gzip\r\n");
  EXPECT_NE(plain.header("etag"), gzip.header("etag")) << "the copies are different bytes";
  // Without Accept-Encoding the plain script is chosen, so the gzip copy's tag must not match; a
  // 304 would leave the client with the wrong bytes.
  EXPECT_EQ(
      fetch(port, "GET", "/satsferry.js", "If-None-Match: " + gzip.header("etag") + "\r\n").status,
      200);

  const auto before = fetch(port, "GET", "/sw.js").header("etag");
  // Only the file's time changes, not its content, so this passes only if the tag depends on the
  // modification time. Five seconds is a clear step even where file times are coarse.
  std::filesystem::last_write_time(files.www / "sw.js",
                                   std::filesystem::file_time_type::clock::now() + 5s);
  EXPECT_EQ(fetch(port, "GET", "/sw.js", "If-None-Match: " + before + "\r\n").status, 200)
      << "a changed file is sent again";
}

TEST_F(WebFiles, OtherMethodsOnAFileAreNotAllowedAndTheApiAnswersAsWithoutARoot) {
  const auto post = fetch(port, "POST", "/index.html");
  EXPECT_EQ(post.status, 405);
  // A 405 has to list the methods that do work.
  EXPECT_EQ(post.header("allow"), "GET, HEAD");
  EXPECT_EQ(fetch(port, "DELETE", "/sw.js").status, 405);

  // A second system without a web root serves as the reference, with its own port and database.
  Rig plain{Store::Sqlite};
  const int plainPort = plain.server->port();
  const std::pair<std::string, std::string> requests[] = {
      {"GET", "/healthz"},
      {"GET", "/metrics"},
      {"GET", "/Client/LoginWithCustomID"},
      {"POST", "/Client/NoSuchMethod"},
      {"POST", "/elsewhere"},
      {"PUT", "/users/someone.json"},
      {"PUT", "/index.json"},
  };
  // Status and body are compared between the two servers and not with fixed texts, so the check
  // holds whatever the API answers, errors included.
  for (const auto& [method, target] : requests) {
    const auto withRoot = fetch(port, method, target, "", "{}");
    const auto without = fetch(plainPort, method, target, "", "{}");
    EXPECT_EQ(withRoot.status, without.status) << method << " " << target;
    EXPECT_EQ(withRoot.body, without.body) << method << " " << target;
  }
  // This answer carries the time and can differ between two calls, so only its shape is checked.
  const auto time = fetch(port, "GET", "/api/ip");
  EXPECT_EQ(time.status, 200);
  EXPECT_NE(time.body.find("\"datetime\""), std::string::npos);
  EXPECT_FALSE(rig.client().login("web-player").empty());
}

TEST_F(WebFiles, ThePageLearnsTheWalletThisServerExchangesItsLoginCodesWith) {
  const auto reply = fetch(port, "GET", "/page-settings.json");
  ASSERT_EQ(reply.status, 200);
  EXPECT_EQ(reply.header("cache-control"), "no-cache");
  const auto settings = nlohmann::json::parse(reply.body);
  // The rig took these values from its sandbox wallet, whose port changes from run to run, so a
  // fixed default in the page settings would not match.
  EXPECT_EQ(settings["wallet"]["base_url"], rig.config.wallet.baseUrl);
  EXPECT_EQ(settings["wallet"]["client_id"], rig.config.wallet.clientId);
  // Two empty strings would be equal as well, so this keeps the comparison above from passing on
  // nothing.
  EXPECT_FALSE(rig.config.wallet.baseUrl.empty());

  Rig plain{Store::Sqlite};
  EXPECT_EQ(fetch(plain.server->port(), "GET", "/page-settings.json").status, 404)
      << "a server without a page has no page settings";
}

TEST(WebRootSetting, AServerWhoseRootIsNoFolderDoesNotStart) {
  TempDir dir;
  write(dir.path() / "file", "x");
  // One path exists but is a plain file, the other does not exist; neither will do as a root.
  for (const auto& root : {dir.path() / "file", dir.path() / "missing"}) {
    // The error comes out of the Rig's constructor, and the wallet and database already built are
    // cleaned up as it unwinds. The lambda runs inside that constructor, so capturing `root` by
    // reference is fine.
    EXPECT_THROW(Rig(Store::Sqlite, [&](ServerConfig& config) { config.webRoot = root.string(); }),
                 std::runtime_error)
        << root;
  }
}

}  // namespace
}  // namespace server
