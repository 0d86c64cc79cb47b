// The stored text form of local dates and times.
#include "platform/settings/date_text.h"

#include <gtest/gtest.h>

using namespace std::chrono;
using platform::formatStoredDate;
using platform::parseStoredDate;

namespace {

local_seconds at(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

TEST(StoredDate, FormatsAndParsesBackTheSameMoment) {
  struct Case {
    local_seconds when;
    const char* text;
  };
  const Case cases[] = {
      {at(2024, 2, 29, 23, 59, 59), "2024-02-29 23:59:59"},
      {at(1999, 12, 31, 0, 0, 0), "1999-12-31 00:00:00"},
      {at(2031, 7, 4, 9, 5, 3), "2031-07-04 09:05:03"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatStoredDate(c.when), c.text);
    EXPECT_EQ(parseStoredDate(c.text), c.when) << c.text;
  }
}

TEST(StoredDate, TextInAnyOtherFormIsNotADate) {
  const char* rejected[] = {
      "",
      "yesterday",
      "2023-02-29 10:00:00",     // no such day
      "2024-13-01 10:00:00",     // no such month
      "2024-01-05 24:00:00",     // no such hour
      "2024-01-05T10:00:00",     // another separator
      "2024-1-5 10:00:00",       // short fields
      "2024-01-05 10:00:00 PM",  // trailing text
      " 2024-01-05 10:00:00",    // leading space
      "1/5/2024 10:00:00 AM",    // another culture's form
  };
  for (const char* text : rejected) EXPECT_EQ(parseStoredDate(text), std::nullopt) << text;
}

}  // namespace
