/*
 * Converts a countdown between the time left in memory and three stored values. Save derives the
 * start moment through StartText, and Load passes the stored texts and the current time to
 * Restore, which does the arithmetic without touching the store. Load then logs what Restore found
 * and fills the caller's variables.
 */
#include "game/boosters/SavedCountdown.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/store/KeyValueStore.h"

#include <cmath>
#include <exception>
#include <utility>

namespace strata {

SavedCountdown::SavedCountdown(std::string startKey, std::string lengthKey, std::string savedAtKey)
    : _startKey(std::move(startKey)), _lengthKey(std::move(lengthKey)), _savedAtKey(std::move(savedAtKey)) {}

void SavedCountdown::Load(float& fullSeconds, TimeSpan& left, DateTime& start, std::string_view who,
                          std::string_view keeper) const {
    std::string startText = Prefs::GetString(_startKey);
    // The stored length is taken over before the start is looked at, so it reaches the caller even
    // when the start is missing or unreadable.
    if (Prefs::HasKey(_lengthKey)) fullSeconds = Prefs::GetFloat(_lengthKey, fullSeconds);
    if (startText.empty()) {
        left = Seconds(fullSeconds);
        return;
    }
    auto restored = Restore(startText, fullSeconds, Prefs::GetString(_savedAtKey), Engine::Current().Now());
    if (!restored) {
        Debug::LogWarning("Saved start of " + std::string(who) + " is not a moment in the \"O\" form ('" + startText +
                          "'); " + std::string(keeper) + " keeps its time");
        return;
    }
    // Restore has already parsed this same text, so the result is present here.
    start = *DateTime::ParseRoundTrip(startText);
    if (restored->clockSetBack) Debug::LogWarning(SetBackLine(who, *restored));
    // May be zero or negative when the countdown ran out during the absence; ending it is up to
    // the caller.
    left = restored->left;
}

std::optional<std::string> SavedCountdown::Save(TimeSpan left, float fullSeconds) const {
    try {
        // One clock reading serves both moments, so the saved start and save time agree.
        DateTime now = Engine::Current().Now();
        Prefs::SetString(_startKey, StartText(now, left, fullSeconds));
        Prefs::SetFloat(_lengthKey, fullSeconds);
        Prefs::SetString(_savedAtKey, now.ToRoundTrip());
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

void SavedCountdown::Delete() const {
    Prefs::DeleteKey(_startKey);
    Prefs::DeleteKey(_lengthKey);
    Prefs::DeleteKey(_savedAtKey);
}

// NaN and infinity become an empty span; 1.23456 s becomes 1.235 s.
TimeSpan SavedCountdown::Seconds(double seconds) {
    if (!std::isfinite(seconds)) return {};
    return TimeSpan::FromSeconds(std::round(seconds * 1000.0) / 1000.0);
}

int SavedCountdown::WholeSeconds(TimeSpan span) { return static_cast<int>(span.Ticks() / TimeSpan::kTicksPerSecond); }

std::string SavedCountdown::StartText(DateTime now, TimeSpan left, float fullSeconds) {
    return (now + (left - Seconds(fullSeconds))).ToRoundTrip();
}

std::optional<SavedCountdown::Restored> SavedCountdown::Restore(std::string_view startText, float fullSeconds,
                                                                std::string_view savedAtText, DateTime now) {
    auto start = DateTime::ParseRoundTrip(startText);
    if (!start) return std::nullopt;
    TimeSpan full = Seconds(fullSeconds);
    Restored r;
    // With a full length of 300 s and 100 s left at 12:00:00, the start is 11:56:40. Read at
    // 12:01:00 this gives -260 + 300 = 40 s.
    r.left = (*start - now) + full;
    auto savedAt = DateTime::ParseRoundTrip(savedAtText);
    if (savedAt && now < *savedAt) {
        // The time left when it was saved, as if no time had passed since.
        r.clockSetBack = true;
        r.setBackBy = *savedAt - now;
        r.left = (*start - *savedAt) + full;
    }
    // With that start and a clock at 11:55:00, the sum is 400 s: it is cut to 300 and the clock
    // counts as set back by 100 s. A distance already measured from the save moment is kept.
    if (r.left > full) {
        // Earlier than the countdown began: no save moment told us, but the clock went back all the same.
        if (!r.clockSetBack) r.setBackBy = r.left - full;
        r.clockSetBack = true;
        r.left = full;
    }
    return r;
}

std::string SavedCountdown::SetBackLine(std::string_view who, const Restored& restored) {
    return "The clock was set back by " + std::to_string(WholeSeconds(restored.setBackBy)) + " s; " + std::string(who) +
           " goes on with the " + std::to_string(WholeSeconds(restored.left)) + " s it had left";
}

}  // namespace strata
