/*
 * Runs a GameHost on in-memory content, storage, clock and log, and checks what a run does at its
 * start and leaves behind at its end. The launch scene holds two recorders, one of which moves
 * itself out of the scene; their callbacks add to one shared list and write preference keys, which
 * the tests look for in the store's persisted part. Launch gives the host an engine and Quit takes
 * it away again, while content and store outlive both, so a second Launch on the same host starts
 * from what the first one saved.
 */
#include "tests/automation/TestComponents.h"

#include "apps/common/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/reflect/Reflect.h"
#include "game/economy/Preferences.h"
#include "services/ServiceHub.h"

#include <gtest/gtest.h>

using namespace strata;
using namespace strata::test;

namespace {

// Shared by all recorders and alive for the whole process, so the fixture empties it before each
// test.
std::vector<std::string> g_calls;

// Records the end of a run, and writes a key as it goes, as a manager saving on destroy would.
class QuitRecorder : public Component {
public:
    bool outlive = false;
    void Awake() override {
        // The flag comes from the scene file's "fields" and has to be filled in before Awake,
        // which reads it once.
        if (outlive) DontDestroyOnLoad(gameObject);
    }
    void OnApplicationQuit() override { g_calls.push_back(name() + ":quit"); }
    void OnApplicationPause(bool paused) override {
        if (paused) Prefs::SetInt("paused_" + name(), 1);  // written, as the offline moment is, but not saved
    }
    void OnDisable() override { g_calls.push_back(name() + ":disable"); }
    void OnDestroy() override {
        g_calls.push_back(name() + ":destroy");
        Prefs::SetInt("destroyed_" + name(), 1);
    }
};

class GameHostTest : public ::testing::Test {
protected:
    GameHostTest() {
        RegisterTestComponents();
        // The scene text below names this type and its field, so both must be registered before
        // Launch reads it.
        Registrar<QuitRecorder>("QuitRecorder").Field("outlive", &QuitRecorder::outlive);
        g_calls.clear();
        content.files["scenes/Launch.json"] = R"({"objects": [
            {"name": "Keeper", "components": [{"type": "QuitRecorder", "fields": {"outlive": true}}]},
            {"name": "Manager", "components": [{"type": "QuitRecorder"}]}]})";
        GameHostOptions options;
        // The host is given plain pointers to the content, store and clock, which stay owned by
        // the fixture.
        options.content = &content;
        options.store = &store;
        options.wallClock = &clock;
        options.log = log;
        host = std::make_unique<GameHost>(std::move(options));
    }
    MemoryContentSource content;
    MemoryStore store;
    ManualWallClock clock;
    std::shared_ptr<RingSink> log = std::make_shared<RingSink>();
    // Declared last, so it is destroyed first, while the objects it points to still exist.
    std::unique_ptr<GameHost> host;
};

TEST_F(GameHostTest, QuitRunsTheQuitCallbacksThenClosesEverySceneThenSaves) {
    host->Launch();
    ASSERT_TRUE(host->IsRunning());
    EXPECT_EQ(host->engine()->dontDestroyScene()->GetRootGameObjects().size(), 1u);
    // Drops whatever was recorded during launch, so the count below covers the quit alone.
    g_calls.clear();
    host->Quit();
    EXPECT_FALSE(host->IsRunning());
    EXPECT_EQ(host->engine(), nullptr);
    // Two recorders with three callbacks each: quit, disable, destroy.
    ASSERT_EQ(g_calls.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(g_calls.begin(), g_calls.begin() + 2),
              (std::vector<std::string>{"Keeper:quit", "Manager:quit"}));
    // The order among the closing callbacks is left open; what counts is that no quit callback
    // comes after the first two, once scenes have begun to close.
    for (std::size_t i = 2; i < g_calls.size(); ++i) EXPECT_FALSE(g_calls[i].ends_with(":quit")) << g_calls[i];
    // What the scenes wrote while closing is in the save.
    PrefMap saved = store.Persisted();
    EXPECT_EQ(saved.count("destroyed_Keeper"), 1u);
    EXPECT_EQ(saved.count("destroyed_Manager"), 1u);
}

TEST_F(GameHostTest, WhatThePauseWroteIsDurableOnceThePauseIsDelivered) {
    host->Launch();
    // The recorders write their keys inside this call, so the save has to follow the callbacks,
    // not precede them.
    host->Pause();
    // A paused app may be ended without a quit: nothing written on the way out may be pending.
    EXPECT_EQ(store.Persisted().count("paused_Keeper"), 1u);
    EXPECT_EQ(store.Persisted().count("paused_Manager"), 1u);
    host->Resume();
    host->Quit();
}

TEST_F(GameHostTest, EachLaunchLoadsThePreferencesAnewFromTheStore) {
    store.SetInt("vip_bonus", 4);
    // Makes the value part of the save before the launch that is to read it.
    store.Save();
    host->Launch();
    EXPECT_EQ(Preferences::Instance().vip_bonus, 4);
    host->Quit();
    store.SetInt("vip_bonus", 6);
    store.Save();
    host->Launch();
    // The same instance accessor must now give 6; a value kept from the first run would still be
    // 4.
    EXPECT_EQ(Preferences::Instance().vip_bonus, 6);
    host->Quit();
}

TEST_F(GameHostTest, MaterialsComeFromTheContentWhenItHasThem) {
    content.files["materials.json"] = R"({"Stone": {"color": [0.5, 0.5, 0.5, 1]}})";
    host->Launch();
    ASSERT_NE(Materials::Find("Stone"), nullptr);
    EXPECT_FLOAT_EQ(Materials::Find("Stone")->color.r, 0.5f);
    host->Quit();

    content.files["materials.json"] = "{not json";
    host->Launch();
    EXPECT_EQ(Materials::Find("Stone"), nullptr);  // nothing of the last run is left over
    EXPECT_TRUE(log->Contains("materials.json is not a valid JSON object; every material keeps its plain look"));
    host->Quit();
}

TEST_F(GameHostTest, LaunchOptionsFallBackToTheHostsOwn) {
    host->Launch();
    EXPECT_EQ(host->seed(), 1u);
    EXPECT_EQ(host->region(), "US");
    EXPECT_NE(host->remoteConfig(), nullptr);
    // The hub points at the host's own service, so Quit has to clear it along with the run.
    EXPECT_EQ(ServiceHub::Current().remoteConfig, host->remoteConfig());
    host->Quit();
    EXPECT_EQ(ServiceHub::Current().remoteConfig, nullptr);
    LaunchOptions options;
    options.seed = 42;
    options.region = "DE";
    host->Launch(options);
    EXPECT_EQ(host->seed(), 42u);
    EXPECT_EQ(host->region(), "DE");
    host->Quit();
}

}  // namespace
