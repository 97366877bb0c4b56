#pragma once
// The sound, music and vibration switches of the settings, and the way every haptic pulse of
// the game reaches the device: only while vibration is switched on. The music switch is the
// game's one volume: on is 1, off is silence. The sound switch silences the short effects under
// that volume, so a player can keep the music and lose the clatter.
//
// Saved keys (int, 1 on / 0 off, default 1 when absent), read and written straight through,
// never cached, never flushed here:
//   IsSoundOn   IsMusicOn   IsVibrationOn
#include "engine/core/Component.h"
#include "game/ui/HapticFeedback.h"

namespace strata {

class SoundManager : public Component {
public:
    inline static SoundManager* Instance = nullptr;

    static int IsSoundOn();
    static void IsSoundOn(int value);
    static int IsMusicOn();
    static void IsMusicOn(int value);
    static int IsVibrationOn();
    static void IsVibrationOn(int value);

    // The game's volume from the music switch, on the device.
    static void ApplyMusicVolume();
    // The sound switch, on the device: effects heard or not.
    static void ApplySoundSwitch();
    // A pulse of that many milliseconds (truncated) when vibration is on; nothing otherwise.
    static void RequestVibration(float milliseconds);
    // Requests that reached the device over the run, so a second source of pulses can keep
    // from doubling one that was just played.
    static long long Pulses() { return _pulses; }

    void PlayVibration(float vibrationValue, HapticFeedback feedback);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect();

private:
    inline static long long _pulses = 0;
};

}  // namespace strata
