/*
 * Checks three small components that tie the game to its device: a counter that walks through the
 * days of a week, a counter of sessions, and a listener that lowers the quality when memory runs
 * short. Their lasting state lives in the in-memory store, partly through Preferences, and the
 * quality level belongs to the local device. Spawning a component stands for a launch reaching it,
 * and Relaunch carries over only what was saved.
 */
#include "tests/engine/core/EngineFixture.h"

#include "engine/core/TypeRegistry.h"
#include "engine/store/KeyValueStore.h"
#include "game/device/AndroidPushNotificationManager.h"
#include "game/device/DeviceTypes.h"
#include "game/device/MemoryManager.h"
#include "game/device/PushNotificationManager.h"
#include "game/economy/Preferences.h"
#include "services/ServiceHub.h"
#include "services/device/LocalDevice.h"

namespace strata {
namespace {

class DeviceComponentsTest : public test::EngineTest {
protected:
    DeviceComponentsTest() {
        // The store goes in before the preferences are reset, so that the next instance reads this
        // test's store and not values kept from an earlier test.
        Prefs::SetStore(&store);
        Preferences::ResetInstanceForTests();
        RegisterDeviceTypes();
        ServiceHub::Reset();
        ServiceHub::Current().device = &device;
    }
    ~DeviceComponentsTest() override {
        // Scenes close first, while components can still reach the store and the device. After
        // that the global pointers are cleared, because both objects are members that are about to
        // be destroyed.
        engine.CloseAllScenes();
        ServiceHub::Reset();
        Preferences::ResetInstanceForTests();
        Prefs::SetStore(nullptr);
    }

    template <class T>
    T* Spawn(const std::string& name) {
        return engine.CreateGameObject(name)->AddComponent<T>();
    }
    // Ends this launch as the app does (quit, scenes closed, store saved) and starts the next
    // from what the store holds.
    void Relaunch() {
        // The order matters: saving has to come before Reload, which brings back only persisted
        // rows, and the preferences are reset after it so that they read the reloaded store.
        // Components from before are gone, so the caller has to spawn new ones. The log is cleared
        // to keep later checks to the new launch.
        engine.ApplicationQuit();
        Preferences::Instance().Save();
        engine.CloseAllScenes();
        Frames(1);
        store.Reload();
        Preferences::ResetInstanceForTests();
        log->Clear();
    }
    bool Logged(const std::string& text) const { return log->Contains(text); }
    int Count(const std::string& text) const {
        int n = 0;
        // Counts lines equal to the whole text, so a longer line that merely contains it adds
        // nothing.
        for (const auto& line : log->Since(0)) n += line.text == text;
        return n;
    }

    MemoryStore store;
    LocalDevice device;
};

TEST_F(DeviceComponentsTest, DayCounterCyclesOneToSevenAndFlushesAtOnce) {
    struct Case {
        std::optional<int> stored;
        int dayCount;
        int next;
    };
    // The component shows the stored day and writes the following one: nothing stored counts as 1
    // and writes 2, while 7 wraps to 1. A 9 is shown as it is, but the next day is 1 again.
    for (Case c : {Case{std::nullopt, 1, 2}, Case{1, 1, 2}, Case{6, 6, 7}, Case{7, 7, 1}, Case{9, 9, 1}}) {
        store.DeleteAll();
        if (c.stored) store.SetInt("dayPassedAndroid", *c.stored);
        // Saving the emptied store clears the persisted rows as well, so a value from the case
        // before cannot satisfy the check.
        store.Save();
        auto* counter = Spawn<AndroidPushNotificationManager>("Notifications");
        EXPECT_EQ(counter->dayCount, c.dayCount);
        EXPECT_EQ(store.Persisted().at("dayPassedAndroid").i, c.next) << "stored before anything else saves";
        // The counter outlives ordinary scene changes, and a second one would be discarded, so
        // this one has to be gone before the next case.
        engine.CloseAllScenes();
        Frames(1);
    }
}

TEST_F(DeviceComponentsTest, DaySevenIsThisLaunchAndDayOneTheNext) {
    store.SetInt("dayPassedAndroid", 7);
    store.Save();
    auto* counter = Spawn<AndroidPushNotificationManager>("Notifications");
    Frames(1);
    EXPECT_EQ(counter->dayCount, 7);
    EXPECT_TRUE(Logged("7\n"));
    Relaunch();
    counter = Spawn<AndroidPushNotificationManager>("Notifications");
    Frames(1);
    EXPECT_EQ(counter->dayCount, 1);
    EXPECT_TRUE(Logged("1\n"));
    EXPECT_EQ(store.GetInt("dayPassedAndroid"), 2);
}

TEST_F(DeviceComponentsTest, ADamagedDayBelowTheCycleStartsAgainAtDayOne) {
    // Unlike a value above 7, which is shown unchanged, one below the cycle is replaced by 1 at
    // once.
    store.SetInt("dayPassedAndroid", -3);
    auto* counter = Spawn<AndroidPushNotificationManager>("Notifications");
    EXPECT_EQ(counter->dayCount, 1);
    EXPECT_EQ(store.GetInt("dayPassedAndroid"), 2);
}

TEST_F(DeviceComponentsTest, DayCounterOutlivesScenesKeepsWaitingAndSaysGoodbyeAtQuit) {
    auto* counter = Spawn<AndroidPushNotificationManager>("Notifications");
    auto* second = Spawn<AndroidPushNotificationManager>("Notifications (2)");
    // The first component spawned keeps the shared instance; the later one gives way.
    EXPECT_EQ(AndroidPushNotificationManager::Instance, counter);
    std::int32_t storedAfterFirst = store.GetInt("dayPassedAndroid");
    Run(3.0);
    EXPECT_FALSE(engine.IsLive(second)) << "the second one is destroyed";
    EXPECT_EQ(store.GetInt("dayPassedAndroid"), storedAfterFirst) << "the second one counts nothing";
    EXPECT_EQ(counter->gameObject->scene(), engine.dontDestroyScene());
    EXPECT_EQ(engine.scheduler().RunningRoutineCount(), 1u) << "the idle wait runs for as long as the component lives";
    engine.ApplicationQuit();
    EXPECT_EQ(Count("notification application quit"), 1);
    EXPECT_EQ(Count("1\n"), 1);
}

TEST_F(DeviceComponentsTest, FirstLaunchCountsOneAndDoesNotEnablePushNotifications) {
    Spawn<PushNotificationManager>("Launches");
    Frames(1);
    EXPECT_EQ(Preferences::Instance().session_count, 1);
    EXPECT_TRUE(Logged("this is user session count 1"));
    // Searching backwards from position 0 matches only at the start of a line, so this rules out
    // the message for whatever session number.
    for (const auto& line : log->Since(0))
        EXPECT_EQ(line.text.rfind("Enabling push notification at session ", 0), std::string::npos);
    EXPECT_FALSE(store.Persisted().contains("session_count"))
        << "reaches the store with the next save of the preferences";

    // Relaunch saves the preferences, which is what carries the 1 over and makes this session the
    // second.
    Relaunch();
    Spawn<PushNotificationManager>("Launches");
    Frames(1);
    EXPECT_EQ(Preferences::Instance().session_count, 2);
    EXPECT_TRUE(Logged("this is user session count 2"));
    EXPECT_TRUE(Logged("Enabling push notification at session 2"));
}

TEST_F(DeviceComponentsTest, EachLowMemoryWarningLowersTheQualityOneStep) {
    Spawn<MemoryManager>("Memory");
    QualityGovernor& quality = device.Quality();
    ASSERT_EQ(quality.level(), 2);
    engine.LowMemory();
    EXPECT_EQ(quality.level(), 1);
    engine.LowMemory();
    EXPECT_EQ(quality.level(), 0);
    // Both counts are taken before the third warning, hence 2 and not 3.
    EXPECT_EQ(Count("Device have low memory "), 2);
    EXPECT_EQ(Count("Reducing quality and releasing memory"), 2);
    engine.LowMemory();
    EXPECT_EQ(quality.level(), 0) << "the lowest level stays";
}

TEST_F(DeviceComponentsTest, OnlyTheEnabledFirstMemoryManagerListens) {
    auto* memory = Spawn<MemoryManager>("Memory");
    auto* second = Spawn<MemoryManager>("Memory (2)");
    EXPECT_EQ(MemoryManager::Instance, memory);
    // Sent before a frame has run, while the second component may still exist, so it must already
    // be ignoring the warning.
    engine.LowMemory();
    EXPECT_EQ(device.Quality().level(), 1) << "one step, not one per component";
    Frames(1);
    EXPECT_FALSE(engine.IsLive(second)) << "the second one is destroyed";

    // Disabling has to stop the listening and enabling has to resume it, so the level moves from 1
    // to 0 only at the last warning.
    memory->SetEnabled(false);
    engine.LowMemory();
    EXPECT_EQ(device.Quality().level(), 1);
    memory->SetEnabled(true);
    engine.LowMemory();
    EXPECT_EQ(device.Quality().level(), 0);
}

TEST_F(DeviceComponentsTest, WithoutAGovernorALowMemoryWarningIsOnlyLogged) {
    // The reset takes away the device that the constructor set, and the quality governor with it.
    ServiceHub::Reset();
    Spawn<MemoryManager>("Memory");
    engine.LowMemory();
    EXPECT_EQ(Count("Device have low memory "), 1);
    EXPECT_EQ(Count("Reducing quality and releasing memory"), 0);
}

TEST_F(DeviceComponentsTest, TheDriverReadsTheCountersByTheirNames) {
    store.SetInt("dayPassedAndroid", 4);
    auto* counter = Spawn<AndroidPushNotificationManager>("Notifications");
    auto* memory = Spawn<MemoryManager>("Memory");
    Spawn<PushNotificationManager>("Launches");
    // Fields are found by name and compared as JSON values, so renaming a registered field breaks
    // whoever reads it by that name.
    EXPECT_EQ(counter->typeInfo()->FindField("dayCount")->get(*counter), 4);
    EXPECT_EQ(memory->typeInfo()->FindField("_once")->get(*memory), false);
    EXPECT_NE(TypeRegistry::Instance().Find("PushNotificationManager"), nullptr);
}

}  // namespace
}  // namespace strata
