/*
 * Writes and reads date-time texts by walking a culture's general pattern from left to right. Both
 * directions take a run of equal token letters as one field and treat other characters as
 * literals, so the pattern alone decides the order of the fields. Format writes the fields as it
 * is given them, without checking their ranges. Parse collects fields as it goes, settles the hour
 * only after the whole pattern is read, and lets IsValid have the last word.
 */
#include "engine/text/DateText.h"

#include <cctype>

namespace strata {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsTokenLetter(char c) {
    return c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 't';
}

// The sign goes before the padding and does not count towards the width: -5 at width 2 gives
// "-05". A number wider than the width is written in full.
void AppendNumber(std::string& out, int value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out.push_back('-');
    for (auto n = digits.size(); n < static_cast<std::size_t>(width); ++n) out.push_back('0');
    out += digits;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower takes only unsigned char values or EOF, so a negative char must be cast first.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Reads minDigits..maxDigits digits at text[pos].
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& value) {
    int count = 0;
    value = 0;
    // Stopping at maxDigits leaves further digits for the next part of the pattern: "123" read
    // with a maximum of 2 gives 12 and leaves "3".
    while (pos < text.size() && count < maxDigits && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    return count >= minDigits;
}

}  // namespace

int DateText::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps the month inside the table; the 0 also means that no day of such a month can be valid.
    if (month < 1 || month > 12) return 0;
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool DateText::IsValid(const DateFields& f) {
    return f.year >= 1 && f.year <= 9999 && f.month >= 1 && f.month <= 12 && f.day >= 1 &&
           f.day <= DaysInMonth(f.year, f.month) && f.hour >= 0 && f.hour <= 23 && f.minute >= 0 && f.minute <= 59 &&
           f.second >= 0 && f.second <= 59;
}

std::string DateText::Format(const DateFields& f, const CultureInfo& culture) {
    const std::string& pattern = culture.generalDateTimePattern;
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (!IsTokenLetter(c)) {
            out.push_back(c);
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        // Runs longer than two letters are padded like two.
        int width = run >= 2 ? 2 : 1;
        // Midnight and noon both show as 12: hour 0 gives 12, 12 gives 12, 15 gives 3.
        int hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
        switch (c) {
            case 'd': AppendNumber(out, f.day, width); break;
            case 'M': AppendNumber(out, f.month, width); break;
            // The year has at least four digits whatever the run length, which matches the four
            // that Parse demands.
            case 'y': AppendNumber(out, f.year, 4); break;
            case 'h': AppendNumber(out, hour12, width); break;
            case 'H': AppendNumber(out, f.hour, width); break;
            case 'm': AppendNumber(out, f.minute, width); break;
            case 's': AppendNumber(out, f.second, width); break;
            case 't': out += f.hour < 12 ? culture.amDesignator : culture.pmDesignator; break;
            default: break;
        }
        i += run;
    }
    return out;
}

std::optional<DateFields> DateText::Parse(std::string_view text, const CultureInfo& culture) {
    const std::string& pattern = culture.generalDateTimePattern;
    DateFields f;
    // -1 means the pattern had no such token, which a read hour of 0 could not tell.
    int hour12 = -1;
    int hour24 = -1;
    int meridiem = -1;  // 0 AM, 1 PM

    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (!IsTokenLetter(c)) {
            if (IsBlank(c)) {
                // At least one blank is required here; the loop below then takes the rest of the
                // run, of whatever blank kinds.
                if (pos >= text.size() || !IsBlank(text[pos])) return std::nullopt;
                while (pos < text.size() && IsBlank(text[pos])) ++pos;
            } else {
                if (pos >= text.size() || text[pos] != c) return std::nullopt;
                ++pos;
            }
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        // The run length plays no further part in reading: "dd" accepts "3" as well as "03".
        i += run;
        bool ok = true;
        switch (c) {
            case 'd': ok = ReadNumber(text, pos, 1, 2, f.day); break;
            case 'M': ok = ReadNumber(text, pos, 1, 2, f.month); break;
            case 'y': ok = ReadNumber(text, pos, 4, 4, f.year); break;
            case 'h': ok = ReadNumber(text, pos, 1, 2, hour12); break;
            case 'H': ok = ReadNumber(text, pos, 1, 2, hour24); break;
            case 'm': ok = ReadNumber(text, pos, 1, 2, f.minute); break;
            case 's': ok = ReadNumber(text, pos, 1, 2, f.second); break;
            case 't': {
                auto rest = text.substr(pos);
                auto matches = [&](const std::string& designator) {
                    // An empty designator would match at every position, so it is never accepted.
                    return !designator.empty() && EqualsIgnoringCase(rest.substr(0, designator.size()), designator);
                };
                if (matches(culture.amDesignator)) {
                    meridiem = 0;
                    pos += culture.amDesignator.size();
                } else if (matches(culture.pmDesignator)) {
                    meridiem = 1;
                    pos += culture.pmDesignator.size();
                } else {
                    ok = false;
                }
                break;
            }
            default: break;
        }
        if (!ok) return std::nullopt;
    }
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    // Text left over after the pattern makes the whole text bad.
    if (pos != text.size()) return std::nullopt;

    // An hour from H wins over one from h, and the designator is then ignored.
    if (hour24 >= 0) {
        f.hour = hour24;
    } else if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives
        // 12, 3 PM gives 15. Without a designator the hour counts as morning.
        f.hour = hour12 % 12 + (meridiem == 1 ? 12 : 0);
    }
    // Fields the pattern does not name keep their defaults, which are valid.
    if (!IsValid(f)) return std::nullopt;
    return f;
}

}  // namespace strata
