#pragma once
// The desktop as the game's device: pages open in the user's browser through xdg-open, started
// with posix_spawn (no shell, the address one argument of its own, only http(s) addresses); the
// region comes from the config, else from the locale in LC_ALL or LANG. Vibrations are recorded
// as on the local device and played on a haptic device once the desktop client wires one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/device/LocalDevice.h"

namespace strata {

// Starts a program with these arguments (argv[0] is looked up on PATH); false when it could not
// be started.
using ProgramSpawner = std::function<bool(const std::vector<std::string>& argv)>;
// Plays a vibration; false when there is nothing to play it on.
using HapticsPlayer = std::function<bool(std::int64_t milliseconds)>;

struct NativeDeviceOptions {
    // From the config; empty: from the locale.
    std::string region;
    // Empty: LC_ALL, else LANG.
    std::optional<std::string> locale;
    // The language of the game's texts; empty: LC_ALL, else LC_MESSAGES, else LANG.
    std::string language;
    // Empty: SpawnDetached.
    ProgramSpawner spawn;
    HapticsPlayer haptics;
};

class NativeDevice final : public LocalDevice {
public:
    explicit NativeDevice(NativeDeviceOptions options = {});

    void SetHaptics(HapticsPlayer haptics) { _haptics = std::move(haptics); }

    static std::string LocaleFromEnvironment();
    // The language of messages as the C library picks it: LC_ALL, else LC_MESSAGES, else LANG.
    static std::string LanguageFromEnvironment();
    // posix_spawnp with standard input and output on /dev/null (standard output may be the
    // automation channel); the child is reaped by a thread of its own, so no zombie is left.
    static bool SpawnDetached(const std::vector<std::string>& argv);

protected:
    bool Launch(const std::string& url) override;
    void Play(std::int64_t milliseconds) override;

private:
    ProgramSpawner _spawn;
    HapticsPlayer _haptics;
};

}  // namespace strata
