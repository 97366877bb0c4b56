#pragma once
// The game's sounds in the client. The game plays no sound itself; this listens to what it can
// see change between frames and answers with the procedural sounds: coins when the money rises,
// a chime when gems arrive, a rising sting on an upgrade, a whoosh when a panel opens, a click
// when a pressed control lets go, the axe when stone chips fly, and a chime when a layer breaks
// through. The music loop plays under everything while the device's one volume is up; the
// effects follow the sound switch as well. Both pause while an ad is shown and while the window
// is minimised.
#include "engine/core/Engine.h"
#include "game/economy/Money.h"
#include "platform/sdl/SdlAudio.h"
#include "render/scene/SceneParticles.h"

#include <optional>

namespace strata {

class Selectable;

class GameAudio {
public:
    explicit GameAudio(SdlAudio& audio) : _audio(audio) {}

    void StartMusic();
    // Once per drawn frame, after the game ran. `engine` may be null between runs.
    void Update(Engine* engine, const SceneParticles& particles, bool minimized);

    // The shortest gap between two coin sounds, so a stream of payments stays a soft patter.
    static constexpr double kCoinGap = 0.12;

private:
    void Watch(Engine& engine, const SceneParticles& particles);
    void FollowSwitches(bool minimized);
    int OpenPanels(Engine& engine) const;

    SdlAudio& _audio;
    const Engine* _engine = nullptr;
    std::optional<Money> _money;
    int _gems = -1;
    int _upgrades = -1;
    int _panels = -1;
    int _layerMoments = -1;
    bool _pressed = false;
    double _lastCoin = -1.0;
    long long _frames = 0;
    float _volume = -1.0f;
    int _effects = -1;
    bool _paused = false;
};

}  // namespace strata
