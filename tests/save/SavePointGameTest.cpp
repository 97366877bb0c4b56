// The save point and the autosave in the whole game: a pause that four managers answer with a
// Save each is one commit, play is saved every few seconds, and nothing is saved while away.
#include "apps/common/HeadlessDevice.h"
#include "game/economy/Money.h"
#include "platform/portable/DirectoryContentSource.h"

#include <gtest/gtest.h>

using namespace strata;
using Json = nlohmann::json;

namespace {

class CountingStore final : public KeyValueStore {
public:
    CountingStore(MemoryStore& inner, int& saves) : _inner(inner), _saves(saves) {}
    std::optional<PrefValue> Get(const std::string& key) const override { return _inner.Get(key); }
    void Set(const std::string& key, PrefValue value) override { _inner.Set(key, std::move(value)); }
    bool HasKey(const std::string& key) const override { return _inner.HasKey(key); }
    void DeleteKey(const std::string& key) override { _inner.DeleteKey(key); }
    void DeleteAll() override { _inner.DeleteAll(); }
    void Save() override {
        ++_saves;
        _inner.Save();
    }
    PrefMap All() const override { return _inner.All(); }
    PrefMap Persisted() const override { return _inner.Persisted(); }
    void Reload() override { _inner.Reload(); }

private:
    MemoryStore& _inner;
    int& _saves;
};

class SavePointGameTest : public ::testing::Test {
protected:
    SavePointGameTest() {
        HeadlessDeviceOptions options;
        options.content = &_content;
        options.openStore = [this] {
            return std::unique_ptr<KeyValueStore>(std::make_unique<CountingStore>(_memory, saves));
        };
        _app = std::make_unique<HeadlessDevice>(std::move(options));
    }
    Json Send(const Json& command) {
        Json answer = _app->driver().Handle(command);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    std::string SavedMoney() { return _memory.Persisted().at("TotalMoney").s; }
    std::string LiveMoney() {
        const Json value = Send({{"cmd", "get"}, {"path", "GameManager.totalMoney"}})["value"];
        return Money::FromJson(value)->ToJsonText();
    }

    int saves = 0;

private:
    DirectoryContentSource _content{STRATA_SOURCE_DIR "/content"};
    MemoryStore _memory;
    std::unique_ptr<HeadlessDevice> _app;
};

TEST_F(SavePointGameTest, APauseIsOneCommitAndPlayIsSavedEveryFewSecondsButNotWhileAway) {
    Send({{"cmd", "launch"}});
    Send({{"cmd", "run"}, {"seconds", 30}});
    saves = 0;
    Send({{"cmd", "app"}, {"event", "pause"}});
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(SavedMoney(), LiveMoney());

    // Away: the leave-save stands, however long the app sits in the background.
    saves = 0;
    Send({{"cmd", "run"}, {"seconds", 60}});
    EXPECT_EQ(saves, 0);
    Send({{"cmd", "app"}, {"event", "resume"}});

    saves = 0;
    Send({{"cmd", "run"}, {"seconds", 60}});
    EXPECT_EQ(saves, 15);
    // What is durable is at most four seconds of play behind what the player has.
    std::vector<double> live;
    for (int second = 0; second < 10; ++second) {
        Send({{"cmd", "run"}, {"seconds", 1}});
        live.push_back(Money::FromJsonText(LiveMoney())->Purge());
    }
    const double saved = Money::FromJsonText(SavedMoney())->Purge();
    EXPECT_GE(saved, live[live.size() - 1 - 4]);
    EXPECT_LE(saved, live.back());
    EXPECT_LT(live.front(), live.back()) << "the miners earn meanwhile";
}

}  // namespace
