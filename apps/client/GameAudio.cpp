/*
 * Finds sounds to play by comparing the game's state with what the previous frame saw. Update
 * first brings volume, effects and pause in line with the device, then forgets the remembered
 * values if the engine changed, and lets Watch compare and store them anew. An empty or negative
 * remembered value means there is nothing to compare with yet, so the first look at a run is
 * silent.
 */
#include "apps/client/GameAudio.h"

#include "engine/ui/EventSystem.h"
#include "game/economy/GameManager.h"
#include "game/mine/LayerCompleteMoment.h"
#include "game/ui/BasePanel.h"
#include "services/ServiceHub.h"

namespace strata {

void GameAudio::StartMusic() { _audio.PlayMusic("music", 0.5f); }

void GameAudio::FollowSwitches(bool minimized) {
    float volume = 1.0f;
    bool paused = false;
    bool effects = true;
    if (const DeviceService* device = ServiceHub::Current().device) {
        volume = device->audioVolume();
        paused = device->audioPaused();
        effects = device->effectsOn();
    }
    // The remembered effects state starts at -1, which matches neither on nor off, so the first
    // call always sets the volume; later calls act on a change only.
    if (int on = effects ? 1 : 0; on != _effects) {
        _audio.SetEffectsVolume(effects ? 1.0f : 0.0f);
        _effects = on;
    }
    paused = paused || minimized;
    if (volume != _volume) {
        _audio.SetVolume(volume);
        _volume = volume;
    }
    if (paused != _paused) {
        _audio.SetPaused(paused);
        _paused = paused;
    }
}

int GameAudio::OpenPanels(Engine& engine) const {
    int open = 0;
    for (const BasePanel* panel : engine.FindObjectsOfType<BasePanel>())
        if (panel->isActiveAndEnabled()) ++open;
    return open;
}

void GameAudio::Update(Engine* engine, const SceneParticles& particles, bool minimized) {
    FollowSwitches(minimized);
    if (engine != _engine) {
        // A new run: what it starts with is not news.
        _engine = engine;
        // Without this, a run that loads a larger balance than the last one held would sound like
        // income.
        _money.reset();
        _gems = _upgrades = _panels = _layerMoments = -1;
        _pressed = false;
    }
    if (engine) Watch(*engine, particles);
    ++_frames;
}

void GameAudio::Watch(Engine& engine, const SceneParticles& particles) {
    const double now = engine.realtimeSinceStartup();
    if (const GameManager* gm = GameManager::Instance) {
        if (_money && gm->totalMoney > *_money && now - _lastCoin >= kCoinGap) {
            _audio.Play("coin", 0.55f, 0.95f + 0.1f * static_cast<float>(_frames % 3));
            _lastCoin = now;
        }
        // Stored even when the gap kept the coin silent: payments at 1.00 and 1.05 s make one
        // sound, and the second is not made up for later.
        _money = gm->totalMoney;
        if (_gems >= 0 && gm->totalDiamonds > _gems) _audio.Play("gem", 0.6f);
        _gems = gm->totalDiamonds;
        // Summed, so several upgrades within one frame make one sound.
        const int upgrades = gm->earningIndex + gm->speedIndex + gm->countIndex;
        if (_upgrades >= 0 && upgrades > _upgrades) _audio.Play("upgrade", 0.7f);
        _upgrades = upgrades;
    }
    // Panels open rarely; looking four times a second is soon enough.
    if (_frames % 15 == 0) {
        const int panels = OpenPanels(engine);
        if (_panels >= 0 && panels > _panels) _audio.Play("panel", 0.6f);
        _panels = panels;
    }
    const EventSystem* events = EventSystem::current;
    const bool pressed = events && events->PressedBy(0) != nullptr;
    // Sounds on the frame where the press ends, so holding a control stays silent.
    if (_pressed && !pressed) _audio.Play("button", 0.6f);
    _pressed = pressed;

    if (const LayerCompleteMoment* moment = LayerCompleteMoment::Instance) {
        if (_layerMoments >= 0 && moment->moments() > _layerMoments) _audio.Play("layer", 0.8f);
        _layerMoments = moment->moments();
    }

    if (particles.StartedThisFrame("chips") > 0)
        _audio.Play("axe", 0.35f, 0.9f + 0.05f * static_cast<float>(_frames % 5));
}

}  // namespace strata
