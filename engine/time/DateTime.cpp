/*
 * Converts between an instant, held as UTC ticks of 100 ns counted from 1970 plus an offset in
 * minutes, and local calendar fields or text. Local time is the ticks plus the offset, so reading
 * fields adds it, while building from fields or round-trip text subtracts it. Add and the
 * conversions from outside values end in FromUnixTicks, which clamps both parts, and the readers
 * rely on that range.
 */
#include "engine/time/DateTime.h"

#include <date/date.h>

#include <algorithm>
#include <sstream>

#include "engine/text/Culture.h"

namespace strata {

namespace {

using LocalTime = date::local_time<TickDuration>;

constexpr int kMaxOffsetMinutes = 23 * 60 + 59;
constexpr std::int64_t kTicksPerMinute = 60 * TimeSpan::kTicksPerSecond;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool DigitsAt(std::string_view text, std::size_t pos, std::size_t count) {
    if (pos + count > text.size()) return false;
    for (std::size_t i = pos; i < pos + count; ++i)
        if (!IsDigit(text[i])) return false;
    return true;
}

// Needs DigitsAt to have passed for the same range: it checks neither bounds nor characters.
int NumberAt(std::string_view text, std::size_t pos, std::size_t count) {
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

DateTime DateTime::MaxValue() { return DateTime(kMaxTicks, 0); }

// With both values clamped here, adding the offset to the ticks for local time stays far inside 64
// bits.
DateTime DateTime::FromUnixTicks(std::int64_t ticksSinceEpoch, int offsetMinutes) {
    return DateTime(std::clamp(ticksSinceEpoch, kMinTicks, kMaxTicks),
                    std::clamp(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes));
}

DateTime DateTime::FromUtc(UtcTime utc, int offsetMinutes) {
    return FromUnixTicks(utc.time_since_epoch().count(), offsetMinutes);
}

DateTime DateTime::FromLocal(const DateFields& local, int offsetMinutes, std::int64_t subSecondTicks) {
    // Clamped before use, because the offset subtracted must equal the one stored: subtracting
    // 1500 minutes but keeping 1439 would shift the local time by 61 minutes.
    offsetMinutes = std::clamp(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
    auto day = date::local_days(date::year(local.year) / local.month / local.day);
    auto localTime = LocalTime(day) + std::chrono::hours(local.hour) + std::chrono::minutes(local.minute) +
                     std::chrono::seconds(local.second) + TickDuration(subSecondTicks);
    return FromUnixTicks(localTime.time_since_epoch().count() - offsetMinutes * kTicksPerMinute, offsetMinutes);
}

DateFields DateTime::LocalFields() const {
    auto local = LocalTime(TickDuration(_utcTicks + _offsetMinutes * kTicksPerMinute));
    // Floor rounds towards the past, so the time of day is never negative: one tick before 1970
    // falls on 1969-12-31 at 23:59:59.
    auto day = date::floor<date::days>(local);
    date::year_month_day ymd(day);
    date::hh_mm_ss<TickDuration> clock(local - day);
    return DateFields{static_cast<int>(ymd.year()),
                      static_cast<int>(static_cast<unsigned>(ymd.month())),
                      static_cast<int>(static_cast<unsigned>(ymd.day())),
                      static_cast<int>(clock.hours().count()),
                      static_cast<int>(clock.minutes().count()),
                      static_cast<int>(clock.seconds().count())};
}

std::int64_t DateTime::SubSecondTicks() const {
    auto local = _utcTicks + _offsetMinutes * kTicksPerMinute;
    auto rest = local % TimeSpan::kTicksPerSecond;
    // The remainder takes the sign of the ticks, so before 1970 a second is added: -1 becomes 9
    // 999 999.
    return rest < 0 ? rest + TimeSpan::kTicksPerSecond : rest;
}

DateTime DateTime::Add(TimeSpan span) const {
    // Held at the ends of the calendar instead of wrapping round.
    std::int64_t ticks = 0;
    // The sum can overflow only when both parts have the same sign, so the span's sign tells which
    // end was passed. A sum that fits but leaves the calendar is clamped by FromUnixTicks.
    if (__builtin_add_overflow(_utcTicks, span.Ticks(), &ticks)) ticks = span.Ticks() < 0 ? kMinTicks : kMaxTicks;
    return FromUnixTicks(ticks, _offsetMinutes);
}

std::string DateTime::ToRoundTrip() const {
    auto local = LocalTime(TickDuration(_utcTicks + _offsetMinutes * kTicksPerMinute));
    // At tick precision %T writes the seconds with seven fractional digits, so ParseRoundTrip
    // loses nothing.
    std::string text = date::format("%FT%T", local);
    int offset = _offsetMinutes;
    text.push_back(offset < 0 ? '-' : '+');
    // The sign is already written, so the digits come from the magnitude: -90 ends as "-01:30".
    offset = offset < 0 ? -offset : offset;
    int hours = offset / 60;
    int minutes = offset % 60;
    text.push_back(static_cast<char>('0' + hours / 10));
    text.push_back(static_cast<char>('0' + hours % 10));
    text.push_back(':');
    text.push_back(static_cast<char>('0' + minutes / 10));
    text.push_back(static_cast<char>('0' + minutes % 10));
    return text;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    // The shape is checked by hand first: the library parser is lenient about digit counts and
    // trailing text, and a stored moment that reads as something else would silently move timers.
    // yyyy-MM-ddTHH:mm:ss
    if (text.size() < 20) return std::nullopt;
    if (!DigitsAt(text, 0, 4) || text[4] != '-' || !DigitsAt(text, 5, 2) || text[7] != '-' || !DigitsAt(text, 8, 2) ||
        text[10] != 'T' || !DigitsAt(text, 11, 2) || text[13] != ':' || !DigitsAt(text, 14, 2) || text[16] != ':' ||
        !DigitsAt(text, 17, 2))
        return std::nullopt;
    if (NumberAt(text, 0, 4) < 1 || NumberAt(text, 11, 2) > 23 || NumberAt(text, 14, 2) > 59 ||
        NumberAt(text, 17, 2) > 59)
        return std::nullopt;

    std::size_t pos = 19;
    std::string fraction;
    if (text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) fraction.push_back(text[pos++]);
        if (fraction.empty() || fraction.size() > 7) return std::nullopt;
    }
    // Padded on the right, as these are decimal places: "5" becomes "5000000", half a second in
    // ticks.
    fraction.resize(7, '0');

    int offsetMinutes = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        if (!DigitsAt(text, pos + 1, 2) || pos + 3 >= text.size() || text[pos + 3] != ':' ||
            !DigitsAt(text, pos + 4, 2))
            return std::nullopt;
        int hours = NumberAt(text, pos + 1, 2);
        int minutes = NumberAt(text, pos + 4, 2);
        if (hours > 23 || minutes > 59) return std::nullopt;
        offsetMinutes = (hours * 60 + minutes) * (text[pos] == '-' ? -1 : 1);
        pos += 6;
    } else {
        // Without a zone the instant is undetermined, so no default offset is assumed.
        return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;

    // The calendar check (month lengths, leap years) is the library's.
    std::istringstream in(std::string(text.substr(0, 19)) + "." + fraction);
    LocalTime local{};
    in >> date::parse("%FT%T", local);
    if (in.fail()) return std::nullopt;
    // The text holds local time, so the offset comes off: 03:12 at +01:00 is 02:12 UTC.
    return FromUnixTicks(local.time_since_epoch().count() - offsetMinutes * kTicksPerMinute, offsetMinutes);
}

std::string DateTime::ToGeneralString() const { return Culture::FormatGeneralDateTime(LocalFields()); }

std::optional<DateTime> DateTime::ParseGeneral(std::string_view text, int offsetMinutes) {
    if (auto fields = Culture::ParseGeneralDateTime(text)) return FromLocal(*fields, offsetMinutes);
    return ParseRoundTrip(text);
}

}  // namespace strata
