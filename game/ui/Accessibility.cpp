#include "game/ui/Accessibility.h"

#include "engine/log/Debug.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "services/ServiceHub.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace strata {

namespace {

// The last bad stored value of each key that was logged, so a damaged key is told once, not
// every frame.
std::optional<std::int32_t> g_warnedSize;
std::optional<std::int32_t> g_warnedMotion;

bool IsTextSize(std::int32_t percent) {
    return std::find(Accessibility::kTextSizes.begin(), Accessibility::kTextSizes.end(), percent) !=
           Accessibility::kTextSizes.end();
}

bool DeviceAsksForReducedMotion() {
    const DeviceService* device = ServiceHub::Current().device;
    return device && device->prefersReducedMotion();
}

// Apply asks for both every frame: kept between changes of the store.
const StoredValue& TextSizeRow() {
    static const StoredValue row(Accessibility::kTextSizeKey);
    return row;
}
const StoredValue& ReducedMotionRow() {
    static const StoredValue row(Accessibility::kReducedMotionKey);
    return row;
}

}  // namespace

int Accessibility::TextSize() {
    const std::int32_t stored = TextSizeRow().GetInt(kTextSizes[0]);
    if (IsTextSize(stored)) return stored;
    if (g_warnedSize != stored) {
        g_warnedSize = stored;
        Debug::LogWarning("Text size " + std::to_string(stored) + " % is none of 100, 125, 150; showing 100 %");
    }
    return kTextSizes[0];
}

void Accessibility::SetTextSize(int percent) {
    if (!IsTextSize(percent)) {
        Debug::LogWarning("Text size " + std::to_string(percent) +
                          " % is none of 100, 125, 150; the size stays as it was");
        return;
    }
    Prefs::SetInt(kTextSizeKey, percent);
}

int Accessibility::NextTextSize(int percent) {
    const auto it = std::find(kTextSizes.begin(), kTextSizes.end(), percent);
    if (it == kTextSizes.end() || it + 1 == kTextSizes.end()) return kTextSizes[0];
    return *(it + 1);
}

bool Accessibility::ReducedMotion() {
    if (!ReducedMotionChosen()) return DeviceAsksForReducedMotion();
    const std::int32_t stored = ReducedMotionRow().GetInt(0);
    if (stored == 0 || stored == 1) return stored == 1;
    if (g_warnedMotion != stored) {
        g_warnedMotion = stored;
        Debug::LogWarning("Reduced motion " + std::to_string(stored) + " is neither 0 nor 1; following the device");
    }
    return DeviceAsksForReducedMotion();
}

void Accessibility::SetReducedMotion(bool reduced) { Prefs::SetInt(kReducedMotionKey, reduced ? 1 : 0); }

bool Accessibility::ReducedMotionChosen() {
    const std::optional<PrefValue>& row = ReducedMotionRow().Get();
    return row && row->type == PrefType::Int;
}

void Accessibility::Apply() {
    // Both settings follow from the store and the device's wish alone: worked out again only once
    // either has changed (a new store has a revision of its own), handed over every time.
    static struct {
        std::uint64_t revision = 0;
        bool deviceReduced = false;
        int textSize = 0;
        bool reduced = false;
    } seen;
    const std::uint64_t revision = Prefs::Revision();
    const bool deviceReduced = DeviceAsksForReducedMotion();
    if (seen.revision != revision || seen.deviceReduced != deviceReduced)
        seen = {revision, deviceReduced, TextSize(), ReducedMotion()};
    UiSystem& ui = UiSystem::Current();
    const float scale = static_cast<float>(seen.textSize) / 100.0f;
    if (ui.textScale() != scale) ui.SetTextScale(scale);
    Tweens::SetReducedMotion(seen.reduced);
}

}  // namespace strata
