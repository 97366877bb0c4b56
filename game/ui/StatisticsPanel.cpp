/*
 * Turns the figures held by PlayStatistics into texts and bar fills, keeping only the time since
 * the last reading. Refresh does the work: OpenPanel calls it before the base opens the panel, and
 * Update repeats it once refreshSeconds of unscaled time have passed.
 */
#include "game/ui/StatisticsPanel.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/NumberNotation.h"
#include "game/ui/PlayStatistics.h"

#include <fmt/format.h>

#include <cmath>

namespace strata {

namespace {

const Phrase kHoursMinutes{"stats.duration.hours_minutes", "{h} h {mm} min"};
const Phrase kMinutesSeconds{"stats.duration.minutes_seconds", "{m} min {ss} s"};
const Phrase kSeconds{"stats.duration.seconds", "{s} s"};
const Phrase kTop{"stats.graph.top", "Top {amount}"};

}  // namespace

// Drops the fraction and counts a negative, infinite or NaN input as 0. The leading unit is not
// padded, the one after it has two digits: 11105.9 becomes 11105, which gives h = 3 and mm = 05,
// with the seconds left out.
std::string StatisticsPanel::Duration(double seconds) {
    const long long s = std::isfinite(seconds) && seconds > 0.0 ? static_cast<long long>(seconds) : 0;
    const std::string h = Strings::Integer(s / 3600), m = fmt::format("{:02}", (s / 60) % 60),
                      sec = fmt::format("{:02}", s % 60);
    if (s >= 3600) return Strings::Format(kHoursMinutes, {{"h", h}, {"mm", m}});
    if (s >= 60) return Strings::Format(kMinutesSeconds, {{"m", Strings::Integer(s / 60)}, {"ss", sec}});
    return Strings::Format(kSeconds, {{"s", Strings::Integer(s)}});
}

void StatisticsPanel::OpenPanel() {
    Refresh();
    BasePanel::OpenPanel();
}

void StatisticsPanel::ClosePanel() { BasePanel::ClosePanel(); }

void StatisticsPanel::Update() {
    _sinceRefresh += Time::unscaledDeltaTime();
    if (_sinceRefresh < refreshSeconds) return;
    Refresh();
}

void StatisticsPanel::Refresh() {
    // Reset before the instance is checked, so a missing PlayStatistics is looked for again after
    // a full interval, not on the next frame.
    _sinceRefresh = 0.0f;
    const PlayStatistics* stats = PlayStatistics::Instance;
    if (!stats) return;
    const std::string texts[] = {
        NumberNotation::Text(stats->moneyEarned), Duration(stats->playSeconds),
        Duration(stats->awayPaidSeconds),         Strings::Integer(stats->trips),
        Strings::Integer(stats->layersCompleted), Strings::Integer(stats->worldsCompleted),
        Strings::Integer(stats->videosWatched),   Strings::Integer(stats->gemsEarned),
        Strings::Integer(stats->gemsSpent),       NumberNotation::Text(stats->bestIncomePerMinute)};
    // Paired by index up to the shorter list, so the order of texts is tied to the order of
    // values; a null slot is skipped but keeps its place.
    for (std::size_t i = 0; i < values.size() && i < std::size(texts); ++i)
        if (values[i]) values[i]->text = texts[i];

    // The bars: the newest minute at the right end, each a share of the hour's best minute.
    const std::vector<Money>& minutes = stats->incomeLastHour;
    // Stays at zero when there are no minutes or none earned anything, and then all bars are set
    // empty.
    Money peak(0.0);
    for (const Money& m : minutes)
        if (m > peak) peak = m;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (!bars[i]) continue;
        // Bars and minutes are lined up from their ends. With 60 bars and 10 minutes, bar 59 shows
        // minutes[9], bar 50 shows minutes[0], and bars 0 to 49 are empty.
        const std::size_t fromEnd = bars.size() - 1 - i;
        float fill = 0.0f;
        if (fromEnd < minutes.size() && peak.value > 0.0) {
            // Mantissas and prefixes, never plain values, so the largest amounts work too.
            const Money& m = minutes[minutes.size() - 1 - fromEnd];
            // One prefix step is a factor of 1000. For a peak of 2 and a minute of 500 one prefix
            // lower, steps is -1 and the ratio is 500 / 2 * 0.001 = 0.25.
            const int steps = static_cast<int>(m.moneyPrefix) - static_cast<int>(peak.moneyPrefix);
            const double ratio = m.value / peak.value * std::pow(1000.0, steps);
            fill = std::isfinite(ratio) ? static_cast<float>(ratio) : 0.0f;
        }
        bars[i]->SetFillAmount(fill);
    }
    if (peakText) peakText->text = Strings::Format(kTop, {{"amount", NumberNotation::Text(peak)}});
}

void StatisticsPanel::Reflect() {
    Registrar<StatisticsPanel, BasePanel>("StatisticsPanel")
        .Field("values", &StatisticsPanel::values)
        .Field("bars", &StatisticsPanel::bars)
        .Field("peakText", &StatisticsPanel::peakText)
        .Field("refreshSeconds", &StatisticsPanel::refreshSeconds)
        .Operation("Refresh", &StatisticsPanel::Refresh);
}

}  // namespace strata
