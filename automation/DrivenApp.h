#pragma once
// What a driver (the headless automation driver, the desktop's --automation mode) needs of the
// app it drives. The portable game host implements it; the driver never sees the game itself.
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveRules.h"
#include "services/remoteconfig/RemoteConfigScript.h"

#include <cstdint>
#include <optional>
#include <string>

namespace strata {

class GameSettings;
class ServiceProbe;

// What the ad service reports about data-protection consent.
enum class ConsentReport { DoesNotApply, Applies, Unknown };

// How the local ad default behaves: whether loads fill and how long they take. Absent: the
// config's (fill, half a second).
struct AdBehaviour {
    std::optional<bool> fill;
    std::optional<double> loadSeconds;
};

// How the local analytics default behaves: ready or not, answering after so many frames.
// Absent: the config's (ready, two frames).
struct AnalyticsBehaviour {
    std::optional<bool> ready;
    std::optional<int> answerFrames;
};

// Everything a launch may be told, as a fresh process would find it on the device.
struct LaunchOptions {
    std::optional<std::uint64_t> seed;     // absent: the host's
    std::optional<std::string> region;     // two-letter code, case kept; absent: the config's, else the host's
    std::optional<std::string> language;   // the device's language ("de", "de_DE.UTF-8"); absent: the host's
    std::optional<ConsentReport> consent;  // absent: the config's (does not apply)
    bool editor = false;
    AdBehaviour ads;
    AnalyticsBehaviour analytics;
    // A preset outcome for every remote configuration fetch; absent: the configured source.
    std::optional<RemoteConfigScript> remote;
    // The device asks for reduced motion, as a browser's prefers-reduced-motion does.
    bool reducedMotion = false;
};

class DrivenApp {
public:
    virtual ~DrivenApp() = default;

    // The store the next launch installs; only between runs (the driver reopens it at launch).
    virtual void SetStore(KeyValueStore* store) = 0;
    // Starts the app from its first scene and runs the first frame.
    virtual void Launch(const LaunchOptions& options) = 0;
    // The quit callbacks, then every scene closes (disable, destroy), then the store is saved.
    virtual void Quit() = 0;
    virtual bool IsRunning() const = 0;
    // One frame, real time having advanced by realDelta seconds.
    virtual void Frame(double realDelta) = 0;

    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Focus(bool focused) = 0;
    virtual void LowMemory() = 0;

    // The running engine, or null between runs.
    virtual Engine* engine() = 0;

    // The outside services' records and controls; null for an app without local services.
    virtual ServiceProbe* serviceProbe() { return nullptr; }

    // The game's settings (the `Preferences` root of paths) and the rules a save_import is held
    // to: the game's own, handed over by the app so the protocol never includes the game. Null:
    // no settings, and an import checks only the kinds the store can hold.
    virtual GameSettings* settings() { return nullptr; }
    virtual const SaveRules* saveRules() const { return nullptr; }
};

}  // namespace strata
