/*
 * Checks how a moment is turned into the stored text of a play date and back. PlayDate counts
 * ticks of 100 ns from the start of year 1, sets a mark in the top bit and writes the result as a
 * signed decimal number. The tests compare known dates, send values both ways, offer malformed
 * text and count whole days between visits. Some change the process's time zone to show that the
 * stored instant and the day count do not depend on it.
 */
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/PlayDate.h"

namespace {

using namespace std::chrono;
using game::DateTicks;
using game::PlayDate;
using game::PlayInstant;

// sys_days counts in UTC, so the result does not depend on the TZ setting that some tests change.
PlayInstant utc(year_month_day date, hours h = hours{0}, minutes m = minutes{0})
{
    return PlayInstant(sys_days{date} + h + m);
}

// Sets TZ for one scope and puts the old value back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone)
    {
        // The old value is copied, since setenv may invalidate the pointer. If TZ was not set,
        // saved_ stays empty and the destructor unsets it again.
        if (const char* old = std::getenv("TZ")) {
            saved_ = old;
        }
        setenv("TZ", zone, 1);
        // tzset makes the C library take up the new TZ, so that local times are worked out in that
        // zone.
        tzset();
    }
    ~ZoneScope()
    {
        saved_ ? setenv("TZ", saved_->c_str(), 1) : unsetenv("TZ");
        tzset();
    }
    // A copy would put the old zone back a second time, possibly in the middle of another scope.
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    std::optional<std::string> saved_;
};

struct KnownInstant {
    PlayInstant instant;
    std::int64_t ticks;
    const char* text;
};

// Tick counts worked out independently from the calendar; texts are ticks | 1 << 63 as signed.
const std::vector<KnownInstant> knownInstants = {
    {utc(year{1} / January / 1), 0, "-9223372036854775808"},
    {utc(year{1970} / January / 1), 621355968000000000, "-8602016068854775808"},
    {utc(year{2000} / January / 1), 630822816000000000, "-8592549220854775808"},
    {utc(year{2026} / December / 22, hours{22}, minutes{15}), 639335745000000000,
     "-8584036291854775808"},
    {utc(year{9999} / December / 31, hours{23}, minutes{59}) + seconds{59} + DateTicks{9999999},
     3155378975999999999, "-6067993060854775809"},
};

TEST(PlayDate, KnownInstantsGiveTheirTicksAndText)
{
    for (const KnownInstant& k : knownInstants) {
        EXPECT_EQ(PlayDate::ticksOf(k.instant), k.ticks);
        EXPECT_EQ(PlayDate::encode(k.instant), k.text);
        EXPECT_EQ(PlayDate::decode(k.text), k.instant) << k.text;
    }
}

TEST(PlayDate, BinaryCarriesTheLocalMarkSoTheTextIsNegative)
{
    for (const KnownInstant& k : knownInstants) {
        const auto bits = static_cast<std::uint64_t>(PlayDate::toBinary(k.instant));
        // The top two bits must read 10: the mark is set and bit 62 is clear, which leaves the
        // lower 62 bits to the ticks. A set top bit is what makes the signed number negative.
        EXPECT_EQ(bits >> 62, 0b10u);
        EXPECT_EQ(bits & PlayDate::ticksMask, static_cast<std::uint64_t>(k.ticks));
        EXPECT_EQ(PlayDate::encode(k.instant).front(), '-');
    }
}

TEST(PlayDate, RoundTripKeepsEveryTick)
{
    const PlayInstant now = PlayDate::now();
    // Offsets of 1, 7 and 1234567 ticks would be lost if the text were rounded to seconds or
    // microseconds.
    for (const PlayInstant t : {now, now + DateTicks{1}, now + hours{30} + DateTicks{1234567},
                                utc(year{1601} / March / 1) + DateTicks{7}}) {
        const std::string text = PlayDate::encode(t);
        EXPECT_EQ(PlayDate::decode(text), t) << text;
    }
}

TEST(PlayDate, RejectsTextThatIsNotAStoredDate)
{
    // One tick past the last valid one, with the mark set properly, so that only a check of the
    // range can refuse it.
    const std::int64_t maxPlusOne = static_cast<std::int64_t>(
        static_cast<std::uint64_t>(PlayDate::maxTicks + 1) | PlayDate::localMark);
    // The whole text has to be one number with an optional minus: a plus sign, a space at either
    // end or a trailing letter is enough to refuse it.
    for (const std::string& text : {
             std::string(""), std::string("-"), std::string("yesterday"),
             std::string("+639335745000000000"), std::string(" -8584036291854775808"),
             std::string("-8584036291854775808 "), std::string("-8584036291854775808x"),
             std::string("639335745000000000"),    // no local mark
             std::string("-4000000000000000000"),  // bit 62 set as well
             std::string("-92233720368547758080"), // beyond 64 bits
             std::to_string(maxPlusOne),           // after the year 9999
         }) {
        EXPECT_EQ(PlayDate::decode(text), std::nullopt) << '"' << text << '"';
    }
}

struct DaySpan {
    DateTicks span;
    int days;
};

TEST(PlayDate, WholeDaysTruncateTowardZero)
{
    // One tick short of 24 hours is still 0 days. Backwards, -25 hours gives -1, where rounding
    // down would give -2.
    const std::vector<DaySpan> spans = {
        {hours{0}, 0},    {hours{20}, 0},   {hours{24} - DateTicks{1}, 0},
        {hours{24}, 1},   {hours{30}, 1},   {hours{48} - DateTicks{1}, 1},
        {hours{48}, 2},   {hours{50}, 2},   {hours{-20}, 0},
        {hours{-25}, -1}, {days{400}, 400},
    };
    const PlayInstant from = utc(year{2026} / December / 22, hours{22}, minutes{15});
    for (const DaySpan& s : spans) {
        EXPECT_EQ(PlayDate::wholeDaysBetween(from, from + s.span), s.days) << s.span.count();
    }
}

TEST(PlayDate, ReadInAnotherTimeZoneItIsTheSameInstant)
{
    const PlayInstant visit = utc(year{2026} / December / 22, hours{22}, minutes{15});
    std::string stored;
    {
        ZoneScope tokyo("JST-9");
        // The text holds UTC ticks although it carries the local mark, so the zone it is written
        // in does not change it.
        stored = PlayDate::encode(visit);
        const std::tm local = PlayDate::localTime(visit);
        // "JST-9" means nine hours ahead of UTC, so 22:15 on the 22nd is 07:15 on the 23rd.
        EXPECT_EQ(local.tm_mday, 23);
        EXPECT_EQ(local.tm_hour, 7);
    }
    ZoneScope newYork("EST5EDT,M3.2.0,M11.1.0");
    const std::optional<PlayInstant> read = PlayDate::decode(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, visit);
    const std::tm local = PlayDate::localTime(*read);
    EXPECT_EQ(local.tm_mday, 22);
    // In December New York is five hours behind UTC, which makes 22:15 into 17:15 on the same day.
    EXPECT_EQ(local.tm_hour, 17);
    EXPECT_EQ(PlayDate::wholeDaysBetween(*read, visit + hours{30}), 1);
    EXPECT_EQ(PlayDate::wholeDaysBetween(*read, visit + hours{20}), 0);
}

TEST(PlayDate, DaysCountElapsedTimeAcrossAClockChange)
{
    ZoneScope newYork("EST5EDT,M3.2.0,M11.1.0");
    // Noon to noon over the spring change is only 23 hours: not yet a whole day.
    const PlayInstant before = utc(year{2026} / March / 7, hours{17});
    // The clocks go forward on this day, so local noon is at 16:00 UTC instead of 17:00, and one
    // hour more completes the 24.
    const PlayInstant after = utc(year{2026} / March / 8, hours{16});
    EXPECT_EQ(PlayDate::localTime(before).tm_hour, 12);
    EXPECT_EQ(PlayDate::localTime(after).tm_hour, 12);
    const auto read = PlayDate::decode(PlayDate::encode(before));
    ASSERT_TRUE(read);
    EXPECT_EQ(PlayDate::wholeDaysBetween(*read, after), 0);
    EXPECT_EQ(PlayDate::wholeDaysBetween(*read, after + hours{1}), 1);
}

TEST(PlayDate, InstantsOutsideTheFormatAreRefused)
{
    // One tick outside either end of the range throws here, whereas decode answers a bad text with
    // an empty result.
    EXPECT_THROW(PlayDate::ticksOf(utc(year{1} / January / 1) - DateTicks{1}), std::out_of_range);
    EXPECT_THROW(PlayDate::ticksOf(PlayDate::fromTicks(PlayDate::maxTicks) + DateTicks{1}),
                 std::out_of_range);
}

} // namespace
