#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace game {

// 100-nanosecond ticks: the resolution of a stored date-time.
using DateTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// An instant of the system clock at tick resolution.
using PlayInstant = std::chrono::time_point<std::chrono::system_clock, DateTicks>;

// The 64-bit local date-time stored under "PlayDate": bits 0 to 61 hold the instant in UTC as
// ticks since 0001-01-01 00:00:00, bit 62 is 0 and bit 63 is 1 (the local-time mark), so its
// decimal text is negative. Because the ticks are UTC, a value read in another time zone is
// still the same instant.
class PlayDate {
public:
    // Ticks from 0001-01-01 00:00:00 to 1970-01-01 00:00:00.
    static constexpr std::int64_t ticksAtUnixEpoch = 621'355'968'000'000'000;
    // 9999-12-31 23:59:59.9999999, the last instant the format names.
    static constexpr std::int64_t maxTicks = 3'155'378'975'999'999'999;
    static constexpr std::uint64_t localMark = std::uint64_t{1} << 63;
    static constexpr std::uint64_t ticksMask = (std::uint64_t{1} << 62) - 1;

    // The current instant, truncated to ticks.
    static PlayInstant now();

    // Ticks since 0001-01-01 00:00:00 UTC; throws std::out_of_range outside years 1 to 9999.
    static std::int64_t ticksOf(PlayInstant t);
    static PlayInstant fromTicks(std::int64_t ticks);

    // The signed 64-bit form of t with the local-time mark.
    static std::int64_t toBinary(PlayInstant t);
    // Nothing unless binary carries the local-time mark (bit 62 clear) and a tick count in range.
    static std::optional<PlayInstant> fromBinary(std::int64_t binary);

    // The decimal text of toBinary(t), as stored.
    static std::string encode(PlayInstant t);
    // Nothing for anything but an optional minus sign and digits naming a valid binary form.
    static std::optional<PlayInstant> decode(std::string_view text);

    // Whole days in (to - from), truncated toward zero: 24 h to 48 h is 1, -20 h is 0.
    static int wholeDaysBetween(PlayInstant from, PlayInstant to);

    // The local date-time t names in the current time zone (TZ), to the second.
    static std::tm localTime(PlayInstant t);
};

} // namespace game
