// Normalisation and case folding through ICU.
#include "server/api/display_names.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace server {

namespace {

constexpr int kMinCharacters = 3;
constexpr int kMaxCharacters = 25;

// Letters and digits of any script, their marks, spaces and "_-.", so no quote, semicolon,
// markup, control or invisible character reaches another program that shows it.
bool allowed(UChar32 c) {
  if (c < 0x80) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '_' || c == '-' || c == '.';
  }
  switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_DECIMAL_DIGIT_NUMBER:
      return !u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    default:
      return false;
  }
}

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

std::variant<DisplayName, std::string> readDisplayName(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  const icu::Normalizer2* folded = icu::Normalizer2::getNFKCCasefoldInstance(status);
  if (U_FAILURE(status)) return std::string{"cannot be checked on this server"};
  const icu::UnicodeString name = nfkc->normalize(icu::UnicodeString::fromUTF8(text), status);
  if (U_FAILURE(status)) return std::string{"cannot be checked on this server"};
  for (int32_t i = 0; i < name.length(); i = name.moveIndex32(i, 1)) {
    if (!allowed(name.char32At(i)))
      return std::string{"may hold only letters, digits, spaces and _ - ."};
  }
  const int32_t characters = name.countChar32();
  if (characters < kMinCharacters || characters > kMaxCharacters) {
    return std::string{"must be between 3 and 25 characters"};
  }
  const icu::UnicodeString key = folded->normalize(name, status);
  if (U_FAILURE(status)) return std::string{"cannot be checked on this server"};
  return DisplayName{utf8(name), utf8(key)};
}

}  // namespace server
