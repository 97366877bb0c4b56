#include "services/device/QualityGovernor.h"

#include <algorithm>
#include <cmath>

namespace strata {

std::vector<QualityLevel> QualityGovernor::DefaultLevels() {
    return {
        {"Low", 0.5f, 0.25f, 0, false},
        {"Medium", 0.75f, 0.5f, 2, false},
        {"High", 1.0f, 1.0f, 4, true},
    };
}

QualityGovernor::QualityGovernor(std::vector<QualityLevel> levels, QualityGovernorSettings settings)
    : _levels(std::move(levels)), _settings(settings) {
    if (_levels.empty()) _levels = DefaultLevels();
    if (!(_settings.measureWindowSeconds > 0.0)) _settings.measureWindowSeconds = 1.0;
    // Without the forced start the game begins in the middle and lets the governor find its way.
    _level = _settings.forceBestQualityAtStart ? levelCount() - 1 : levelCount() / 2;
}

bool QualityGovernor::DecreaseLevel() {
    if (_level == 0) return false;
    --_level;
    _slowTime = 0.0;
    return true;
}

void QualityGovernor::SetLevel(int level) {
    _level = std::clamp(level, 0, levelCount() - 1);
    if (_settings.disableAfterManualChange) _enabled = false;
}

void QualityGovernor::Tick(double realDelta) {
    if (!_enabled || !std::isfinite(realDelta) || realDelta <= 0.0) return;
    _windowTime += realDelta;
    ++_windowFrames;
    if (_windowTime < _settings.measureWindowSeconds - 1e-9) return;
    double frameRate = _windowFrames / _windowTime;
    // Exactly the minimum is acceptable; the margin absorbs the rounding of summed frame times.
    if (frameRate < _settings.minimumFrameRate - 1e-6) {
        _slowTime += _windowTime;
        if (_slowTime >= _settings.downgradeDelaySeconds - 1e-9) DecreaseLevel();
    } else {
        _slowTime = 0.0;
    }
    _windowTime = 0.0;
    _windowFrames = 0;
}

}  // namespace strata
