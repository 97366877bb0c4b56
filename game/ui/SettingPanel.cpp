/*
 * Carries each switch between its toggle and its saved integer in SoundManager. Start copies the
 * saved values into the toggles. The update methods go the other way, and for sound and music the
 * save must come before the apply call, which reads the saved value and not the toggle.
 */
#include "game/ui/SettingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Toggle.h"
#include "game/consent/MurelGDPRSmart.h"
#include "game/ui/LanguageRow.h"
#include "game/ui/SoundManager.h"

namespace strata {

namespace {

// Set without notifying, so that showing a saved value does not set off a save of the same value.
// Anything stored other than 1 shows as off.
void Show(Toggle* toggle, int stored) {
    if (toggle) toggle->SetIsOnWithoutNotify(stored == 1);
}

int Stored(const Toggle* toggle) { return toggle && toggle->isOn() ? 1 : 0; }

}  // namespace

void SettingPanel::Start() {
    Show(soundToggle, SoundManager::IsSoundOn());
    Show(musicToggle, SoundManager::IsMusicOn());
    Show(vibrationToggle, SoundManager::IsVibrationOn());
    SoundManager::ApplyMusicVolume();
    SoundManager::ApplySoundSwitch();
}

void SettingPanel::OpenPanel() {
    // Runs on each opening, before the base opens the panel; without a child named Card the panel
    // opens all the same.
    if (Transform* card = gameObject->transform.Find("Card")) LanguageRow::AddTo(card->gameObject());
    BasePanel::OpenPanel();
}
void SettingPanel::ClosePanel() { BasePanel::ClosePanel(); }

void SettingPanel::SoundUpdate() {
    // With no toggle, Stored would give 0 and save the sound as off.
    if (!soundToggle) return;
    SoundManager::IsSoundOn(Stored(soundToggle));
    SoundManager::ApplySoundSwitch();
}

void SettingPanel::MusicUpdate() {
    if (!musicToggle) return;
    SoundManager::IsMusicOn(Stored(musicToggle));
    SoundManager::ApplyMusicVolume();
}

void SettingPanel::VibrationUpdate() {
    if (vibrationToggle) SoundManager::IsVibrationOn(Stored(vibrationToggle));
}

void SettingPanel::PrivacyPressed() { MurelGDPRSmart::Reopen(); }

void SettingPanel::Reflect() {
    Registrar<SettingPanel, BasePanel>("SettingPanel")
        .Field("musicToggle", &SettingPanel::musicToggle)
        .Field("soundToggle", &SettingPanel::soundToggle)
        .Field("vibrationToggle", &SettingPanel::vibrationToggle)
        .Operation("SoundUpdate", &SettingPanel::SoundUpdate)
        .Operation("MusicUpdate", &SettingPanel::MusicUpdate)
        .Operation("VibrationUpdate", &SettingPanel::VibrationUpdate)
        .Operation("PrivacyPressed", &SettingPanel::PrivacyPressed);
}

}  // namespace strata
