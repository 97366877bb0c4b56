/*
 * Answers device requests locally: it validates each one, records it under the mutex, then hands
 * it to Play or Launch with the mutex released. Region and language are settled once, in the
 * constructor. The report methods turn the recorded requests and the audio settings into JSON.
 */
#include "services/device/LocalDevice.h"

#include <cmath>

#include "engine/log/Debug.h"
#include "services/device/RegionCode.h"
#include "services/device/WebAddress.h"

namespace strata {

LocalDevice::LocalDevice(LocalDeviceOptions options)
    : _language(options.language.empty() ? options.locale : options.language),
      _reducedMotion(options.reducedMotion),
      _quality(std::move(options.qualityLevels), options.quality) {
    // A valid configured region wins. Otherwise the locale decides, with a warning only if a
    // region was given, since an empty one just means none was configured.
    if (IsRegionCode(options.region)) {
        _region = options.region;
    } else {
        if (!options.region.empty())
            Debug::LogWarning("Device: the configured region is not a two-letter code; using the device's locale");
        _region = RegionFromLocale(options.locale);
    }
}

void LocalDevice::Vibrate(std::int64_t milliseconds) {
    // Zero passes this check and is recorded like any other length.
    if (milliseconds < 0) {
        Debug::LogWarning("Device: a vibration of " + std::to_string(milliseconds) + " ms was refused");
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _vibrations.push_back(VibrationRequest{_nextVibration++, milliseconds});
    }
    Play(milliseconds);
}

bool LocalDevice::OpenUrl(const std::string& url) {
    // The address itself is not logged: it may come from outside and carry anything.
    if (!IsWebAddress(url)) {
        Debug::LogWarning("Device: refused to open a page that is not an http(s) address");
        return false;
    }
    {
        std::lock_guard lock(_mutex);
        // Recorded before the launch is tried, so OpenedPages also lists pages that then failed to
        // open.
        _pages.push_back(url);
    }
    if (Launch(url)) return true;
    Debug::LogWarning("Device: the web page could not be opened");
    return false;
}

// Opens nothing but reports success, so with this version OpenUrl returns true for every address
// that passes the check.
bool LocalDevice::Launch(const std::string&) { return true; }

void LocalDevice::Play(std::int64_t) {}

void LocalDevice::SetAudioVolume(float volume) {
    // NaN fails both comparisons below and would be stored as the volume. Other values are
    // clamped: 1.5 becomes 1 and -0.2 becomes 0.
    if (std::isnan(volume)) return;
    _volume.store(volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume);
}

std::vector<VibrationRequest> LocalDevice::Vibrations(std::int64_t since) const {
    std::lock_guard lock(_mutex);
    std::vector<VibrationRequest> out;
    for (const auto& request : _vibrations)
        if (request.i >= since) out.push_back(request);
    return out;
}

std::int64_t LocalDevice::NextVibration() const {
    std::lock_guard lock(_mutex);
    return _nextVibration;
}

std::vector<std::string> LocalDevice::OpenedPages() const {
    std::lock_guard lock(_mutex);
    return _pages;
}

nlohmann::json LocalDevice::VibrationReport(std::int64_t since) const {
    std::lock_guard lock(_mutex);
    nlohmann::json requests = nlohmann::json::array();
    for (const auto& request : _vibrations)
        if (request.i >= since) requests.push_back({{"i", request.i}, {"ms", request.ms}});
    // `next` is read under the same lock as the list, so a caller can pass it back as `since` and
    // get only newer requests.
    return {{"requests", std::move(requests)}, {"next", _nextVibration}};
}

nlohmann::json LocalDevice::AudioReportOf(const DeviceService& device) {
    const float volume = device.audioVolume();
    const bool paused = device.audioPaused();
    // At volume 0.8, pausing reports music and effects as 0 while volume stays 0.8; with only the
    // effects switched off, music stays 0.8 and effects drop to 0.
    const float heard = paused ? 0.0f : volume;
    return {{"volume", volume}, {"paused", paused}, {"music", heard}, {"effects", device.effectsOn() ? heard : 0.0f}};
}

}  // namespace strata
