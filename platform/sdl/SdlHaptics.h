#pragma once
// Vibration through SDL's haptic devices (a phone's motor, a rumble pad). Where there is none,
// Vibrate says so by returning false and the caller records the request instead.
#include <string>

struct _SDL_Haptic;  // NOLINT(bugprone-reserved-identifier): SDL's own name for its device

namespace strata {

class SdlHaptics {
public:
    SdlHaptics() = default;
    ~SdlHaptics();
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool Open();
    void Close();
    bool Available() const { return _haptic != nullptr; }
    std::string DeviceName() const { return _name; }
    bool Vibrate(int milliseconds, float strength = 0.6f);

private:
    _SDL_Haptic* _haptic = nullptr;
    bool _subsystem = false;
    std::string _name;
};

}  // namespace strata
