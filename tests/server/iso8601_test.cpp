// ISO 8601 time text with offsets, as the world-time answer carries it.
#include <gtest/gtest.h>

#include "platform/core/iso8601.h"

namespace {

using namespace std::chrono;

TEST(Iso8601, FormatsLocalTimeWithItsOffsetAndReadsItBack) {
  const sys_time<milliseconds> instant{sys_days{year{2026} / 12 / 31} + hours{23} + minutes{30} +
                                       milliseconds{250}};
  EXPECT_EQ(platform::formatIso8601(instant, minutes{60}), "2027-01-01T00:30:00.250000+01:00");
  EXPECT_EQ(platform::formatIso8601(instant, minutes{-330}), "2026-12-31T18:00:00.250000-05:30");
  const auto back = platform::parseIso8601("2027-01-01T00:30:00.250000+01:00");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->instant, instant);
  EXPECT_EQ(back->utcOffset, minutes{60});
}

TEST(Iso8601, ReadsZuluAndWholeSecondsAndRefusesOtherText) {
  const auto zulu = platform::parseIso8601("2026-03-01T12:00:00Z");
  ASSERT_TRUE(zulu);
  EXPECT_EQ(zulu->instant, sys_days{year{2026} / 3 / 1} + hours{12});
  for (const char* bad : {"", "2026-03-01", "2026-03-01 12:00:00Z", "2026-03-01T12:00:00",
                          "2026-03-01T12:00:00+25:00", "2026-13-01T12:00:00Z",
                          "2026-03-01T12:00:00.5x+01:00", "2026-03-01T12:00:00+01:00junk"}) {
    EXPECT_FALSE(platform::parseIso8601(bad)) << bad;
  }
}

}  // namespace
