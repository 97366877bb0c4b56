#pragma once
// The settings panel: music, sound and vibration switches, each stored as soon as it flips.
// The music switch also sets the game's volume at once, the sound switch mutes the effects at once.
#include "game/ui/BasePanel.h"

namespace strata {

class Toggle;

class SettingPanel : public BasePanel {
public:
    Toggle* musicToggle = nullptr;
    Toggle* soundToggle = nullptr;
    Toggle* vibrationToggle = nullptr;

    void Start() override;

    void OpenPanel() override;
    void ClosePanel() override;

    void SoundUpdate();
    void MusicUpdate();
    void VibrationUpdate();
    // The Privacy row: the consent dialog again, to change the answer.
    void PrivacyPressed();

    static void Reflect();
};

}  // namespace strata
