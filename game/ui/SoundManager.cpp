/*
 * Reads and writes three saved switches and carries them to the device service. Getter and setter
 * share a name: a call with no argument reads, a call with one writes. Writing changes nothing on
 * the device, so ApplyMusicVolume or ApplySoundSwitch has to follow; vibration needs no such step,
 * because RequestVibration reads its switch at each request.
 */
#include "game/ui/SoundManager.h"

#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "services/ServiceHub.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace strata {

namespace {

constexpr const char* kSound = "IsSoundOn";
constexpr const char* kMusic = "IsMusicOn";
constexpr const char* kVibration = "IsVibrationOn";

}  // namespace

int SoundManager::IsSoundOn() { return Prefs::GetInt(kSound, 1); }
void SoundManager::IsSoundOn(int value) { Prefs::SetInt(kSound, value); }
int SoundManager::IsMusicOn() { return Prefs::GetInt(kMusic, 1); }
void SoundManager::IsMusicOn(int value) { Prefs::SetInt(kMusic, value); }
int SoundManager::IsVibrationOn() { return Prefs::GetInt(kVibration, 1); }
void SoundManager::IsVibrationOn(int value) { Prefs::SetInt(kVibration, value); }

void SoundManager::ApplyMusicVolume() {
    if (DeviceService* device = ServiceHub::Current().device) device->SetAudioVolume(IsMusicOn() == 1 ? 1.0f : 0.0f);
}

void SoundManager::ApplySoundSwitch() {
    if (DeviceService* device = ServiceHub::Current().device) device->SetEffectsOn(IsSoundOn() == 1);
}

void SoundManager::RequestVibration(float milliseconds) {
    if (IsVibrationOn() != 1) return;
    // A length that is not a number or below zero is no request.
    if (!(milliseconds >= 0.0f)) return;
    DeviceService* device = ServiceHub::Current().device;
    if (!device) return;
    // The cap is taken in double because 2147483647 has no exact float. An infinite length ends at
    // the cap, so the cast below stays in range; 12.9 becomes 12.
    double ms =
        std::fmin(static_cast<double>(milliseconds), static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    device->Vibrate(static_cast<std::int64_t>(ms));
    // Counted only once the device was called: vibrationManager watches this count and holds its
    // own pulse back after a change.
    ++_pulses;
}

void SoundManager::PlayVibration(float vibrationValue, HapticFeedback /*feedback*/) {
    RequestVibration(vibrationValue);
}

void SoundManager::Awake() {
    // A second instance leaves the first registered and applies nothing.
    if (Instance) return;
    Instance = this;
    // The panel applies the music switch when it first opens; the game must be quiet before that.
    ApplyMusicVolume();
    ApplySoundSwitch();
}

void SoundManager::OnDestroy() {
    // Destroying a duplicate must not clear the pointer to the registered one.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::Reflect() {
    Registrar<SoundManager>("SoundManager")
        .Property<int>(
            "IsSoundOn", [](const SoundManager&) { return IsSoundOn(); }, [](SoundManager&, int v) { IsSoundOn(v); })
        .Property<int>(
            "IsMusicOn", [](const SoundManager&) { return IsMusicOn(); }, [](SoundManager&, int v) { IsMusicOn(v); })
        .Property<int>(
            "IsVibrationOn", [](const SoundManager&) { return IsVibrationOn(); },
            [](SoundManager&, int v) { IsVibrationOn(v); })
        .Operation("PlayVibration", &SoundManager::PlayVibration);
}

}  // namespace strata
