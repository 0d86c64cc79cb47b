// HTML of the authorize page; every value from the request is escaped.
#include "tools/sandbox_wallet/authorize_page.h"

namespace tools {

namespace {

std::string escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string hidden(const char* name, const std::string& value) {
  return std::string{"<input type=\"hidden\" name=\""} + name + "\" value=\"" + escape(value) +
         "\">\n";
}

}  // namespace

std::string authorizePage(const AuthorizeRequest& request, const std::string& gamertag,
                          const std::string& email) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>Sandbox wallet: sign in</title></head>\n<body style=\"font-family:sans-serif;"
         "max-width:28em;margin:2em auto\">\n<h1>Sandbox wallet</h1>\n<p>The app <b>" +
         escape(request.clientId) +
         "</b> asks to see your gamertag and email. This sandbox pays nothing real.</p>\n"
         "<form method=\"post\" action=\"/v0/oauth2/approve\">\n" +
         hidden("client_id", request.clientId) + hidden("redirect_uri", request.redirectUri) +
         hidden("code_challenge", request.codeChallenge) + hidden("state", request.state) +
         "<p><label>Gamertag<br><input name=\"gamertag\" value=\"" + escape(gamertag) +
         "\" required maxlength=\"64\"></label></p>\n<p><label>Email<br><input name=\"email\" "
         "value=\"" +
         escape(email) +
         "\" maxlength=\"254\"></label></p>\n"
         "<p><button name=\"decision\" value=\"approve\">Approve</button> "
         "<button name=\"decision\" value=\"deny\">Deny</button></p>\n</form>\n</body></html>\n";
}

}  // namespace tools
