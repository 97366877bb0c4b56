#include "game/ui/StatisticsPanel.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/NumberNotation.h"
#include "game/ui/PlayStatistics.h"

#include <fmt/format.h>

#include <cmath>

namespace strata {

std::string StatisticsPanel::Duration(double seconds) {
    const long long s = std::isfinite(seconds) && seconds > 0.0 ? static_cast<long long>(seconds) : 0;
    if (s >= 3600) return fmt::format("{} h {:02} min", s / 3600, (s / 60) % 60);
    if (s >= 60) return fmt::format("{} min {:02} s", s / 60, s % 60);
    return fmt::format("{} s", s);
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
    _sinceRefresh = 0.0f;
    const PlayStatistics* stats = PlayStatistics::Instance;
    if (!stats) return;
    const std::string texts[] = {NumberNotation::Text(stats->moneyEarned),
                                 Duration(stats->playSeconds),
                                 Duration(stats->awayPaidSeconds),
                                 std::to_string(stats->trips),
                                 std::to_string(stats->layersCompleted),
                                 std::to_string(stats->worldsCompleted),
                                 std::to_string(stats->videosWatched),
                                 std::to_string(stats->gemsEarned),
                                 std::to_string(stats->gemsSpent),
                                 NumberNotation::Text(stats->bestIncomePerMinute)};
    for (std::size_t i = 0; i < values.size() && i < std::size(texts); ++i)
        if (values[i]) values[i]->text = texts[i];

    // The bars: the newest minute at the right end, each a share of the hour's best minute.
    const std::vector<Money>& minutes = stats->incomeLastHour;
    Money peak(0.0);
    for (const Money& m : minutes)
        if (m > peak) peak = m;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (!bars[i]) continue;
        const std::size_t fromEnd = bars.size() - 1 - i;
        float fill = 0.0f;
        if (fromEnd < minutes.size() && peak.value > 0.0) {
            // Mantissas and prefixes, never plain values, so the largest amounts work too.
            const Money& m = minutes[minutes.size() - 1 - fromEnd];
            const int steps = static_cast<int>(m.moneyPrefix) - static_cast<int>(peak.moneyPrefix);
            const double ratio = m.value / peak.value * std::pow(1000.0, steps);
            fill = std::isfinite(ratio) ? static_cast<float>(ratio) : 0.0f;
        }
        bars[i]->SetFillAmount(fill);
    }
    if (peakText) peakText->text = "Top " + NumberNotation::Text(peak);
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
