/*
 * Converts between clock instants, tick counts from year 1, a marked 64-bit number and its decimal
 * text. encode() passes through toBinary() and ticksOf(); decode() goes back through fromBinary()
 * and fromTicks(). An instant out of range throws on the way out, while unusable text gives
 * nothing on the way in.
 */
#include "game/state/PlayDate.h"

#include <charconv>
#include <stdexcept>

namespace game {

PlayInstant PlayDate::now()
{
    return std::chrono::floor<DateTicks>(std::chrono::system_clock::now());
}

std::int64_t PlayDate::ticksOf(PlayInstant t)
{
    const std::int64_t sinceEpoch = t.time_since_epoch().count();
    // The limits are shifted instead of testing the sum, so the addition below cannot overflow.
    if (sinceEpoch < -ticksAtUnixEpoch || sinceEpoch > maxTicks - ticksAtUnixEpoch) {
        throw std::out_of_range("date-time outside years 1 to 9999");
    }
    return sinceEpoch + ticksAtUnixEpoch;
}

PlayInstant PlayDate::fromTicks(std::int64_t ticks)
{
    // Does no range check of its own; fromBinary() checks the count before calling.
    return PlayInstant(DateTicks(ticks - ticksAtUnixEpoch));
}

std::int64_t PlayDate::toBinary(PlayInstant t)
{
    // maxTicks is below 2^62, so the count leaves bits 62 and 63 clear for the mark.
    const auto bits = static_cast<std::uint64_t>(ticksOf(t)) | localMark;
    // Two's complement reinterpretation, well defined since C++20.
    return static_cast<std::int64_t>(bits);
}

std::optional<PlayInstant> PlayDate::fromBinary(std::int64_t binary)
{
    const auto bits = static_cast<std::uint64_t>(binary);
    if ((bits & ~ticksMask) != localMark) {
        return std::nullopt;
    }
    const auto ticks = static_cast<std::int64_t>(bits & ticksMask);
    // 62 bits can hold counts beyond maxTicks, so the mask alone does not prove a valid date.
    if (ticks > maxTicks) {
        return std::nullopt;
    }
    return fromTicks(ticks);
}

std::string PlayDate::encode(PlayInstant t)
{
    return std::to_string(toBinary(t));
}

std::optional<PlayInstant> PlayDate::decode(std::string_view text)
{
    std::int64_t binary = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, binary);
    // from_chars stops at the first character it cannot use, so "-12x" is caught by stop != end; a
    // number too large for 64 bits sets error.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return fromBinary(binary);
}

int PlayDate::wholeDaysBetween(PlayInstant from, PlayInstant to)
{
    // duration_cast truncates toward zero, which is what a span's whole days are.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::days>(to - from).count());
}

std::tm PlayDate::localTime(PlayInstant t)
{
    // Through seconds directly: the clock's own nanoseconds cannot reach every year.
    const auto seconds = static_cast<std::time_t>(
        std::chrono::floor<std::chrono::seconds>(t).time_since_epoch().count());
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

} // namespace game
