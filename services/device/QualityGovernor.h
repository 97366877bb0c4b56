#pragma once
// The graphics quality the renderer honours, and the automatic governor that steps it down when
// the frame rate stays too low. The game sets it as a phone game does: at least 20 frames per
// second, 5 seconds of slow frames before a downgrade, the best quality forced at start, and no
// more automatic changes once the quality was set by hand. Main thread.
#include <string>
#include <vector>

namespace strata {

// What one quality level asks of the renderer.
struct QualityLevel {
    std::string name;
    float renderScale = 1.0f;     // of the screen's resolution
    float particleBudget = 1.0f;  // share of the particles emitters would make
    int antiAliasing = 0;         // samples; 0 for none
    bool shadows = false;
};

struct QualityGovernorSettings {
    double minimumFrameRate = 20.0;
    double downgradeDelaySeconds = 5.0;
    bool forceBestQualityAtStart = true;
    bool disableAfterManualChange = true;
    // The frame rate is measured over windows of this length.
    double measureWindowSeconds = 1.0;
};

class QualityGovernor {
public:
    // "Low", "Medium", "High", from the lowest.
    static std::vector<QualityLevel> DefaultLevels();

    explicit QualityGovernor(std::vector<QualityLevel> levels = DefaultLevels(), QualityGovernorSettings settings = {});

    int levelCount() const { return static_cast<int>(_levels.size()); }
    // From 0, the lowest, to levelCount() - 1, the best.
    int level() const { return _level; }
    const QualityLevel& current() const { return _levels[static_cast<std::size_t>(_level)]; }
    const std::vector<QualityLevel>& levels() const { return _levels; }
    const QualityGovernorSettings& settings() const { return _settings; }
    // Whether slow frames still lower the quality by themselves.
    bool enabled() const { return _enabled; }

    // One step down, the governor's own downgrade; false at the lowest level already.
    bool DecreaseLevel();
    // A change by hand, clamped to the levels there are; the governor stays out of it afterwards.
    void SetLevel(int level);

    // The frame step, with the real time the frame took.
    void Tick(double realDelta);

private:
    std::vector<QualityLevel> _levels;
    QualityGovernorSettings _settings;
    int _level = 0;
    bool _enabled = true;
    double _windowTime = 0.0;
    int _windowFrames = 0;
    double _slowTime = 0.0;
};

}  // namespace strata
