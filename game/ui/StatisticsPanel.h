#pragma once
// The Statistics page of the settings: the player's statistics, read while the page shows, and
// a bar for each of the last sixty minutes of play with the money earned in it.
#include "game/ui/BasePanel.h"

#include <string>
#include <vector>

namespace strata {

class Image;
class Text;

class StatisticsPanel : public BasePanel {
public:
    // In this order: money earned, play time, time away paid, trips, layers, worlds, videos,
    // gems earned, gems spent, best income per minute.
    std::vector<Text*> values;
    std::vector<Image*> bars;  // oldest minute first; each fills to its share of the peak
    Text* peakText = nullptr;
    float refreshSeconds = 0.5f;  // real time between readings while the page shows

    void OpenPanel() override;
    void ClosePanel() override;
    void Update() override;

    void Refresh();
    // "3 h 05 min", "12 min 04 s", "45 s".
    static std::string Duration(double seconds);

    static void Reflect();

private:
    float _sinceRefresh = 0.0f;
};

}  // namespace strata
