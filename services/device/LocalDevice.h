#pragma once
// The device that the headless game and the tests run on: every vibration request that reaches
// it is recorded (numbered from 0 over the run), pages it is asked to open are checked and
// recorded but not opened, and the region comes from the config, else from the locale. The
// native device builds on it and does open pages.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/device/DeviceService.h"
#include "services/device/QualityGovernor.h"

namespace strata {

struct LocalDeviceOptions {
    // From the config or the launch; empty (or not a region code): from the locale.
    std::string region;
    // A locale name such as "de_DE.UTF-8".
    std::string locale;
    // The device's language for the game's texts; empty: the locale's.
    std::string language;
    std::vector<QualityLevel> qualityLevels = QualityGovernor::DefaultLevels();
    QualityGovernorSettings quality;
    // What the device reports of reduced motion (the launch's "reduced_motion").
    bool reducedMotion = false;
};

struct VibrationRequest {
    std::int64_t i = 0;
    std::int64_t ms = 0;
};

class LocalDevice : public DeviceService {
public:
    explicit LocalDevice(LocalDeviceOptions options = {});

    // A negative length is refused with a log line; 0 is a request like any other.
    void Vibrate(std::int64_t milliseconds) override;
    std::string RegionCode() const override { return _region; }
    bool OpenUrl(const std::string& url) override;
    QualityGovernor& Quality() override { return _quality; }
    std::string Language() const override { return _language; }
    void SetAudioVolume(float volume) override;
    float audioVolume() const override { return _volume.load(); }
    void SetAudioPaused(bool paused) override { _paused.store(paused); }
    bool audioPaused() const override { return _paused.load(); }
    void SetEffectsOn(bool on) override { _effects.store(on); }
    bool effectsOn() const override { return _effects.load(); }
    bool prefersReducedMotion() const override { return _reducedMotion; }

    std::vector<VibrationRequest> Vibrations(std::int64_t since = 0) const;
    std::int64_t NextVibration() const;
    std::vector<std::string> OpenedPages() const;

    // {"requests": [{"i", "ms"}...], "next": n}, as the driver's `vibrations` answers.
    nlohmann::json VibrationReport(std::int64_t since) const;
    // {"volume": v, "paused": b, "music": m, "effects": e}, as the driver's `audio` answers:
    // `music` and `effects` are what each reaches the speaker with (0 while paused).
    nlohmann::json AudioReport() const { return AudioReportOf(*this); }
    // The same report of any device.
    static nlohmann::json AudioReportOf(const DeviceService& device);

protected:
    // Hands an accepted address to the desktop; here nothing is opened.
    virtual bool Launch(const std::string& url);
    // Plays an accepted vibration; here there is nothing to play it on.
    virtual void Play(std::int64_t milliseconds);

private:
    std::string _region;
    std::string _language;
    bool _reducedMotion = false;
    QualityGovernor _quality;
    std::atomic<float> _volume{1.0f};
    std::atomic<bool> _paused{false};
    std::atomic<bool> _effects{true};
    mutable std::mutex _mutex;
    std::vector<VibrationRequest> _vibrations;
    std::int64_t _nextVibration = 0;
    std::vector<std::string> _pages;
};

}  // namespace strata
