/*
 * Checks the desktop's device services: opening web pages, finding the player's region and
 * vibrating. The options replace the process spawner and the locale, so pages are opened without
 * starting a browser, while the region test sets real environment variables for a short time. The
 * haptics player is handed over after construction, so the device also has to work without one.
 */
#include "platform/native/NativeDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/log/Debug.h"

namespace strata {
namespace {

// Sets an environment variable for the test's length and puts the old value back after.
class ScopedEnv {
public:
    // A null value means the variable is to be unset for the scope, which is not the same as
    // setting it to an empty text.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied, because the pointer from getenv may no longer hold after
        // setenv.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name has to outlive the object, as the string literals used
    // here do.
    const char* _name;
    // Empty when the variable was not set before, so the destructor knows to unset it instead of
    // leaving an empty value.
    std::optional<std::string> _old;
};

TEST(NativeDeviceTest, OpensWebPagesWithXdgOpenAsOneArgumentAndNothingElse) {
    std::vector<std::vector<std::string>> spawned;
    NativeDeviceOptions options;
    options.locale = "en_US.UTF-8";
    options.spawn = [&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return true;
    };
    auto log = std::make_shared<RingSink>();
    Debug::AddSink(log);
    NativeDevice device(options);
    // The address reaches the spawner as one argument, with "$(reboot)" still in it as plain text.
    EXPECT_TRUE(device.OpenUrl("https://strata.example.org/privacy?a=1&b=$(reboot)"));
    for (const char* refused :
         {"file:///etc/passwd", "--new-window https://x.org", "https://x.org/;rm -rf ~", "xdg-open", "ssh://x.org"})
        EXPECT_FALSE(device.OpenUrl(refused)) << refused;
    Debug::RemoveSink(log);
    // Comparing the whole list also shows that none of the refused addresses reached the spawner.
    EXPECT_EQ(
        spawned,
        (std::vector<std::vector<std::string>>{{"xdg-open", "https://strata.example.org/privacy?a=1&b=$(reboot)"}}));
}

TEST(NativeDeviceTest, APageThatCouldNotBeOpenedIsReportedAsSuch) {
    NativeDeviceOptions options;
    options.locale = "C";
    options.spawn = [](const std::vector<std::string>&) { return false; };
    NativeDevice device(options);
    EXPECT_FALSE(device.OpenUrl("https://strata.example.org/privacy"));
}

TEST(NativeDeviceTest, SpawningAProgramThatIsNotThereFails) {
    EXPECT_FALSE(NativeDevice::SpawnDetached({"strata-test-no-such-program-4711", "https://example.org"}));
    // An empty argument list names no program and fails as well.
    EXPECT_FALSE(NativeDevice::SpawnDetached({}));
}

TEST(NativeDeviceTest, RegionFromTheConfigElseFromLcAllElseLang) {
    {
        ScopedEnv all("LC_ALL", "de_DE.UTF-8");
        ScopedEnv lang("LANG", "en_GB.UTF-8");
        EXPECT_EQ(NativeDevice().RegionCode(), "DE");
        // A region from the options wins over both variables and is returned as written, in lower
        // case.
        EXPECT_EQ(NativeDevice({.region = "fr"}).RegionCode(), "fr");
    }
    {
        ScopedEnv all("LC_ALL", nullptr);
        ScopedEnv lang("LANG", "en_GB.UTF-8");
        EXPECT_EQ(NativeDevice().RegionCode(), "GB");
    }
    {
        // An empty LC_ALL counts as not set, so LANG decides, and "C.UTF-8" names no region.
        ScopedEnv all("LC_ALL", "");
        ScopedEnv lang("LANG", "C.UTF-8");
        EXPECT_EQ(NativeDevice().RegionCode(), "");
    }
}

TEST(NativeDeviceTest, VibrationsAreRecordedAndPlayedWhereThereIsAPlayer) {
    std::vector<std::int64_t> played;
    NativeDeviceOptions options;
    options.locale = "C";
    NativeDevice device(options);
    device.Vibrate(5);
    device.SetHaptics([&](std::int64_t ms) {
        played.push_back(ms);
        return true;
    });
    device.Vibrate(1);
    // The first vibration came before there was a player and is not played later, but both are
    // counted as recorded.
    EXPECT_EQ(played, std::vector<std::int64_t>{1});
    EXPECT_EQ(device.NextVibration(), 2);
}

}  // namespace
}  // namespace strata
