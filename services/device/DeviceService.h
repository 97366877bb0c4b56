#pragma once
// The phone itself, as far as the game asks things of it: a short vibration, the region the
// device is set to, a web page opened in the browser, the graphics quality, and the one audio
// volume and pause switch that every sound of the game follows, and the effects switch that
// silences the short sounds while the music plays on. Main thread, except that the
// audio settings may be read from the mixer's thread.
#include <cstdint>
#include <string>

namespace strata {

class QualityGovernor;

class DeviceService {
public:
    virtual ~DeviceService() = default;

    virtual void Vibrate(std::int64_t milliseconds) = 0;
    // Two letters, as the device or the config gives them (the case is kept); empty when the
    // device names no region.
    virtual std::string RegionCode() const = 0;
    // Opens an http(s) page in the browser. False when the address is refused or the page
    // could not be opened.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual QualityGovernor& Quality() = 0;
    // The language the device is set to, as it names it ("de_DE.UTF-8", "de-AT", "en"); empty
    // when it names none.
    virtual std::string Language() const { return {}; }

    // 0 (silent) to 1.
    virtual void SetAudioVolume(float volume) = 0;
    virtual float audioVolume() const = 0;
    virtual void SetAudioPaused(bool paused) = 0;
    virtual bool audioPaused() const = 0;
    // The short sounds (axe, coins, panels...) on or off, under the one volume; the music loop
    // does not follow it.
    virtual void SetEffectsOn(bool on) = 0;
    virtual bool effectsOn() const = 0;
    // The device asks apps to keep motion down (a browser's prefers-reduced-motion): the game's
    // reduced-motion setting starts from it until the player sets it.
    virtual bool prefersReducedMotion() const { return false; }
};

}  // namespace strata
