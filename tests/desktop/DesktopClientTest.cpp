// The desktop client as a player's machine runs it, through its automation mode: into play from a
// fresh start, the mine moving, the shop opened by a press, and the screenshots of each, read back
// from their files. Needs a display (CI runs the tests under xvfb-run); skipped without one.
#include "tests/desktop/ClientProcess.h"
#include "tests/desktop/Picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace strata::test;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Small enough to stay quick on a software rasteriser, still a phone's shape.
constexpr int kWidth = 270;
constexpr int kHeight = 480;
const std::string kCanvas = "/GamePlay/Canvas/";

// What the client prints when it cannot draw on this display; anything else failing is a fault.
bool CannotDrawHere(const std::string& errors) {
    return errors.find("no display to open a window on") != std::string::npos ||
           errors.find("the renderer could not start") != std::string::npos;
}

class DesktopClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display (run under xvfb-run to include this test)";
        std::string pattern = (fs::temp_directory_path() / "strata-desktop-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        client = std::make_unique<ClientProcess>(
            STRATA_CLIENT,
            std::vector<std::string>{
                "--automation", "--mute", "--window", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                "--content", STRATA_SOURCE_DIR "/content"},  // NOLINT(bugprone-suspicious-missing-comma): one path
            (folder / "stderr.txt").string());
        ASSERT_TRUE(client->started()) << "cannot start " STRATA_CLIENT;
        // Without a window the client ends before it reads a line, so the first answer tells
        // whether it got one.
        if (client->Send(Json{{"cmd", "log"}}).is_null()) {
            const int code = client->Finish();
            const std::string errors = client->ErrorText();
            client.reset();
            if (code == 1 && CannotDrawHere(errors))
                GTEST_SKIP() << "the client cannot draw on this display: " << errors;
            FAIL() << "the client ended before its first answer (exit " << code << "):\n" << errors;
        }
    }
    void TearDown() override {
        if (client) {
            EXPECT_EQ(client->Finish(), 0) << "the client quits cleanly at the end of its input:\n"
                                           << client->ErrorText();
        }
        std::error_code ec;
        if (!folder.empty() && !HasFailure()) fs::remove_all(folder, ec);
        else if (!folder.empty()) std::cerr << "screenshots kept in " << folder << '\n';
    }

    Json Ok(const Json& command) {
        Json answer = client->Send(command);
        // A null answer: the client has gone (its standard error says why).
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false))
            << command.dump() << " -> " << answer.dump() << "\n"
            << client->ErrorText();
        return answer.is_object() ? answer : Json::object();
    }
    Json Get(const std::string& path) { return Ok(Json{{"cmd", "get"}, {"path", path}})["value"]; }
    void Run(double seconds) { Ok(Json{{"cmd", "run"}, {"seconds", seconds}}); }
    void RunUntil(const std::string& path, const Json& value, double timeout) {
        Json met = Ok(Json{{"cmd", "run_until"}, {"path", path}, {"equals", value}, {"timeout", timeout}});
        EXPECT_EQ(met["met"], true) << path << " never became " << value.dump() << ": " << met.dump();
    }

    // Takes a screenshot and reads it back; checks the answer and the file agree on the size.
    Picture Shot(const std::string& name) {
        const std::string path = (folder / name).string();
        Json answer = Ok(Json{{"cmd", "screenshot"}, {"path", path}});
        EXPECT_EQ(answer["path"], path);
        EXPECT_EQ(answer["width"], kWidth);
        EXPECT_EQ(answer["height"], kHeight);
        EXPECT_FALSE(fs::exists(path + ".partial")) << "only the finished file is left";
        std::optional<Picture> picture = Picture::Load(path);
        EXPECT_TRUE(picture.has_value()) << path << " does not decode as a PNG";
        if (!picture) return Picture{};
        EXPECT_EQ(picture->width(), kWidth) << name;
        EXPECT_EQ(picture->height(), kHeight) << name;
        return *picture;
    }

    // A UI element's centre in picture pixels (y down), from its screen point (y up).
    std::pair<int, int> CentreOf(const std::string& object) {
        const Json at = Get(object + ":RectTransform.screenCenter");
        if (!at.is_array() || at.size() < 2) return {kWidth / 2, kHeight / 2};
        return {static_cast<int>(at[0].get<double>()), kHeight - static_cast<int>(at[1].get<double>())};
    }

    fs::path folder;
    std::unique_ptr<ClientProcess> client;
};

void ExpectAPicture(const Picture& p, const std::string& name) {
    // A cleared or single-colour frame has a handful of colours and no contrast; a drawn one
    // has shading, anti-aliased edges and text.
    EXPECT_GT(p.DistinctColours(p.whole()), 400u) << name;
    EXPECT_GT(p.BrightnessDeviation(p.whole()), 20.0) << name;
}

TEST_F(DesktopClientTest, PlaysFromAFreshStartIntoTheMineAndOpensTheShop) {
    // Ten frames a second: the game behaves the same at any frame rate, and a software
    // rasteriser draws a third as many frames.
    Ok(Json{{"cmd", "launch"}, {"options", {{"frame_rate", 10}}}});
    RunUntil("GameManager.isLoadingDone", true, 20.0);
    EXPECT_EQ(Ok(Json{{"cmd", "scene"}})["active"], "GamePlay");
    // The loading screens are gone, so the pictures show the game itself.
    EXPECT_EQ(Get("/DontDestroyOnLoad/LoadingScene/LoadingView.activeSelf"), false);
    EXPECT_EQ(Get("/DontDestroyOnLoad/LoadingAnimation/pnLoading.activeSelf"), false);
    ASSERT_FALSE(HasFailure());

    // The first miner comes out of the house a second into play and walks to the shaft.
    Run(1.0);
    const Picture early = Shot("play-early.png");
    Run(3.0);
    const Picture play = Shot("play.png");
    ExpectAPicture(early, "play-early.png");
    ExpectAPicture(play, "play.png");

    // The mine is what lies between the top bar and the upgrade cards.
    const int top = CentreOf(kCanvas + "Hud").second + kHeight / 10;
    const int bottom = CentreOf(kCanvas + "UpgradeBar").second - kHeight / 8;
    ASSERT_GT(bottom - top, kHeight / 4) << "the mine has room on the screen";
    const PixelBox mine{0, top, kWidth, bottom - top};
    EXPECT_GT(play.BrightnessDeviation(mine), 15.0) << "the mine is drawn, not a flat colour";
    const double moved = play.ChangedShare(early, mine);
    EXPECT_GT(moved, 0.002) << "nothing in the mine moved in three seconds";
    EXPECT_LT(moved, 0.5) << "the mine stays where it is while the miners walk";

    // The shop button opens the shop over the mine.
    Ok(Json{{"cmd", "press"}, {"object", kCanvas + "Hud/ShopButton"}});
    Run(1.0);
    EXPECT_EQ(Get(kCanvas + "ShopPanel.activeSelf"), true);
    const Picture shop = Shot("shop.png");
    ExpectAPicture(shop, "shop.png");
    const auto [cx, cy] = CentreOf(kCanvas + "ShopPanel/Card");
    const PixelBox card{cx - kWidth / 5, cy - kHeight / 5, 2 * kWidth / 5, 2 * kHeight / 5};
    EXPECT_GT(shop.ChangedShare(play, card), 0.6) << "the shop's card covers the middle of the screen";
}

TEST_F(DesktopClientTest, TouchesWorkTheHouseAdCardLikeAFingerAndNeverReachTheGameBelow) {
    Ok(Json{{"cmd", "launch"}, {"options", {{"frame_rate", 10}}}});
    RunUntil("GameManager.isLoadingDone", true, 20.0);
    RunUntil("AdsManager._isAdLoaded", true, 10.0);
    ASSERT_FALSE(HasFailure());
    Ok(Json{{"cmd", "call"}, {"path", "RewardButton{myRewardType=SpeedBonus}.WatchRewardedVideo"}});
    Run(0.5);
    const Json card = Ok(Json{{"cmd", "house_ad"}});
    ASSERT_EQ(card["showing"], true) << card.dump();
    const Json& close = card["close"];
    const double closeX = close["x"].get<double>() + close["width"].get<double>() / 2;
    const double closeY = close["y"].get<double>() + close["height"].get<double>() / 2;
    auto tap = [&](double x, double y) {
        EXPECT_EQ(
            Ok(Json{{"cmd", "touch"}, {"touches", {{{"id", 0}, {"x", x}, {"y", y}, {"phase", "Began"}}}}})["card"],
            true);
        Run(0.2);
        EXPECT_EQ(
            Ok(Json{{"cmd", "touch"}, {"touches", {{{"id", 0}, {"x", x}, {"y", y}, {"phase", "Ended"}}}}})["card"],
            true);
        Run(0.2);
    };

    // A tap where the shop button lies under the card: the card takes it, the game does not.
    const auto [shopX, shopY] = CentreOf(kCanvas + "Hud/ShopButton");
    tap(shopX, kHeight - shopY);
    EXPECT_EQ(Get(kCanvas + "ShopPanel.activeSelf"), false);
    EXPECT_EQ(Ok(Json{{"cmd", "house_ad"}})["showing"], true) << "a tap beside the close control does not close the ad";
    // A finger that goes down on the close control and slides off closes nothing.
    Ok(Json{{"cmd", "touch"}, {"touches", {{{"id", 0}, {"x", closeX}, {"y", closeY}, {"phase", "Began"}}}}});
    Run(0.2);
    Ok(Json{{"cmd", "touch"},
            {"touches", {{{"id", 0}, {"x", kWidth / 2.0}, {"y", kHeight / 2.0}, {"phase", "Ended"}}}}});
    Run(0.2);
    EXPECT_EQ(Ok(Json{{"cmd", "house_ad"}})["showing"], true);
    // A tap on the close control closes it, early, so the video pays nothing.
    tap(closeX, closeY);
    Run(0.5);
    EXPECT_EQ(Ok(Json{{"cmd", "house_ad"}})["showing"], false);
    EXPECT_NE(Ok(Json{{"cmd", "ads"}, {"action", "status"}})["rewarded"], "showing");
    EXPECT_EQ(Get("GameManager.tempBooster"), false);
    // With the card gone, touches are the game's again.
    EXPECT_FALSE(Ok(Json{{"cmd", "touch"}, {"touches", Json::array()}}).contains("card"));
    // Bad touches while the card is up are refused, as the driver refuses them.
    RunUntil("AdsManager._isAdLoaded", true, 10.0);
    Ok(Json{{"cmd", "call"}, {"path", "RewardButton{myRewardType=SpeedBonus}.WatchRewardedVideo"}});
    Run(0.5);
    ASSERT_EQ(Ok(Json{{"cmd", "house_ad"}})["showing"], true);
    EXPECT_EQ(client->Send(Json{{"cmd", "touch"}, {"touches", {{{"id", 0}, {"x", 1}, {"phase", "Began"}}}}})["ok"],
              false);
}

// Whether an upgrade card takes presses must read without colour: in greyscale a card the money
// pays for has a dark rim, one it does not pay for a dark lock in its corner instead.
TEST_F(DesktopClientTest, AffordableAndUnaffordableUpgradeCardsDifferInGreyscale) {
    Ok(Json{{"cmd", "launch"}, {"options", {{"frame_rate", 10}}}});
    RunUntil("GameManager.isLoadingDone", true, 20.0);
    Ok(Json{{"cmd", "set"}, {"path", "Time.timeScale"}, {"value", 0.0}});
    auto haveMoney = [&](double value) {
        Ok(Json{{"cmd", "set"}, {"path", "GameManager.totalMoney"}, {"value", {{"value", value}, {"moneyPrefix", 0}}}});
        Ok(Json{{"cmd", "call"}, {"path", "GamePlayGui.UpdateMoney"}});
        Run(0.3);
    };
    haveMoney(0);
    const Picture locked = Shot("cards-unaffordable.png");
    haveMoney(900);
    const Picture open = Shot("cards-affordable.png");

    // The cards are 330 x 360 canvas units; the canvas is a quarter of its reference here.
    const double unit = kWidth / 1080.0;
    const int halfWidth = static_cast<int>(165 * unit), height = static_cast<int>(360 * unit);
    for (const char* card : {"EarningButton", "SpeedButton", "HireButton"}) {
        SCOPED_TRACE(card);
        const Json at = Get(kCanvas + "UpgradeBar/" + card + ":RectTransform.screenCenter");
        ASSERT_TRUE(at.is_array());
        // The cards stand on their bottom edge (pivot at the bottom).
        const int left = static_cast<int>(at[0].get<double>()) - halfWidth, right = left + 2 * halfWidth;
        const int top = kHeight - static_cast<int>(at[1].get<double>()) - height / 2;
        const PixelBox corner{right - static_cast<int>(70 * unit), top + static_cast<int>(8 * unit),
                              static_cast<int>(60 * unit), static_cast<int>(60 * unit)};
        // A band across the card's top edge, a little of the mine above it included.
        const PixelBox topEdge{left + halfWidth / 2, top - 2, halfWidth, 6};
        EXPECT_GT(locked.DarkShare(corner, 110), 0.08) << "a lock in the corner";
        EXPECT_LT(open.DarkShare(corner, 110), 0.02) << "no lock";
        EXPECT_GT(open.DarkShare(topEdge, 160), locked.DarkShare(topEdge, 160) + 0.12) << "a rim along the top";
    }
}

TEST_F(DesktopClientTest, ScreenshotsBeforeAnyLaunchAndBadRequests) {
    // Between runs the window shows the sky alone, still at the window's size.
    Shot("sky.png");

    const std::string notPng = (folder / "shot.jpg").string();
    Json answer = client->Send(Json{{"cmd", "screenshot"}, {"path", notPng}, {"id", 7}});
    EXPECT_EQ(answer["ok"], false) << answer.dump();
    EXPECT_EQ(answer["id"], 7);
    EXPECT_FALSE(fs::exists(notPng));

    // A folder that cannot be made (a file stands in its place): refused, nothing left behind.
    std::ofstream(folder / "file") << "x";
    const fs::path blocked = folder / "file" / "shot.png";
    answer = client->Send(Json{{"cmd", "screenshot"}, {"path", blocked.string()}});
    EXPECT_EQ(answer["ok"], false) << answer.dump();
    EXPECT_TRUE(answer.value("error", "").find("shot.png") != std::string::npos) << answer.dump();

    EXPECT_EQ(client->Send(Json{{"cmd", "screenshot"}})["ok"], false) << "no path";
    EXPECT_EQ(client->Send(Json{{"cmd", "screenshot"}, {"path", 3}})["ok"], false) << "a path that is not text";
    // Lines that are not commands get the driver's refusal and the session goes on.
    EXPECT_EQ(client->SendLine("not json")["ok"], false);
    EXPECT_EQ(client->SendLine("{\"cmd\": \"screenshot\", \"path\": ")["ok"], false);
    Ok(Json{{"cmd", "log"}});
}

}  // namespace
