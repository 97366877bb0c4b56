/*
 * Feeds settings text to ServiceConfig::FromText and checks both the resulting values and the
 * lines logged on the way. The fixture hooks a RingSink into Debug for the length of a test, so
 * what the parser said can be searched afterwards. Three outcomes are told apart: text that holds
 * no JSON object logs an error and leaves defaults, a setting of the wrong kind logs a warning and
 * keeps its default, and a key of an odd form is used but warned about. Key values must not turn
 * up in those lines or in Describe().
 */
#include "services/ServiceConfig.h"

#include <gtest/gtest.h>

#include "engine/log/Debug.h"

namespace strata {
namespace {

// 3 + 83 = 86 characters. This key and the attribution key below have to match the forms
// ServiceConfig checks, because ReadsEverySetting expects an empty log and an odd form would add a
// warning.
const std::string kKey = std::string("Zq-") + std::string(83, 'x');
const std::string kAttribution = "QWERTYUIOPASDFGHJKLZXCVBNM123456";

class ServiceConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::AddSink(log); }
    // Takes the same pointer that SetUp added; a sink left behind would go on collecting the lines
    // of later tests.
    void TearDown() override { Debug::RemoveSink(log); }
    // Level and text must match on the same line, so an error with the right words does not pass
    // for a warning.
    bool Logged(LogLevel level, const std::string& part) const {
        for (const auto& line : log->Since(0))
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Looks at lines of any level, since a key must not show up in a plain message either.
    bool AnyLineHolds(const std::string& secret) const {
        for (const auto& line : log->Since(0))
            if (line.text.find(secret) != std::string::npos) return true;
        return false;
    }
    std::shared_ptr<RingSink> log = std::make_shared<RingSink>();
};

TEST_F(ServiceConfigTest, DefaultsHoldPlaceholdersOfTheAccountForms) {
    ServiceConfig config;
    EXPECT_TRUE(ServiceConfig::IsServiceKeyForm(config.adAccount.serviceKey));
    EXPECT_TRUE(ServiceConfig::IsAdUnitIdForm(config.adAccount.interstitialUnitId));
    EXPECT_TRUE(ServiceConfig::IsAdUnitIdForm(config.adAccount.rewardedUnitId));
    // Two equal placeholders would hide a mix-up of the two units.
    EXPECT_NE(config.adAccount.interstitialUnitId, config.adAccount.rewardedUnitId);
    EXPECT_TRUE(config.adAccount.bannerUnitId.empty());
    EXPECT_TRUE(ServiceConfig::IsAttributionKeyForm(config.attributionKey));
    EXPECT_TRUE(config.region.empty());
    EXPECT_TRUE(config.ads.fill);
    EXPECT_EQ(config.ads.loadSeconds, 0.5);
    EXPECT_EQ(config.ads.consent, ConsentDialogState::DoesNotApply);
    EXPECT_TRUE(config.analyticsReady);
    EXPECT_EQ(config.analyticsAnswerFrames, 2);
}

TEST_F(ServiceConfigTest, ReadsEverySetting) {
    // The raw string is cut where a key goes in: the quote just before each cut opens the JSON
    // text and the one just after it closes it.
    std::string text = R"({
        "region": "de",
        "remote_config": {"source": "https://tuning.example.org/values.json"},
        "ads": {"fill": false, "load_seconds": 2, "start_seconds": 0.25, "consent": "applies", "video_seconds": 30,
                "interstitial_seconds": 3, "service_key": ")" +
                       kKey + R"(", "interstitial_unit_id": "0123456789abcdef",
                "rewarded_unit_id": "fedcba9876543210", "banner_unit_id": "00000000000000c3"},
        "analytics": {"ready": false, "answer_frames": 7},
        "attribution": {"key": ")" +
                       kAttribution + R"("},
        "privacy_url": "https://publisher.example.org/privacy"
    })";
    ServiceConfig config = ServiceConfig::FromText(text, "strata.json");
    EXPECT_EQ(config.region, "de");
    EXPECT_EQ(config.remoteConfigSource, "https://tuning.example.org/values.json");
    // The values in the text differ from the defaults where those are known, such as fill false
    // against true, 2 seconds against 0.5 and 7 frames against 2, so a setting that was skipped
    // shows up here.
    EXPECT_FALSE(config.ads.fill);
    EXPECT_EQ(config.ads.loadSeconds, 2.0);
    EXPECT_EQ(config.ads.startSeconds, 0.25);
    EXPECT_EQ(config.ads.consent, ConsentDialogState::Applies);
    // The file calls this video_seconds, the field rewardedSeconds.
    EXPECT_EQ(config.ads.rewardedSeconds, 30.0);
    EXPECT_EQ(config.ads.interstitialSeconds, 3.0);
    EXPECT_EQ(config.adAccount.serviceKey, kKey);
    EXPECT_EQ(config.adAccount.interstitialUnitId, "0123456789abcdef");
    EXPECT_EQ(config.adAccount.rewardedUnitId, "fedcba9876543210");
    EXPECT_EQ(config.adAccount.bannerUnitId, "00000000000000c3");
    EXPECT_FALSE(config.analyticsReady);
    EXPECT_EQ(config.analyticsAnswerFrames, 7);
    EXPECT_EQ(config.attributionKey, kAttribution);
    EXPECT_EQ(config.privacyUrl, "https://publisher.example.org/privacy");
    // Not one line at any level: a complete, well-formed text is read silently.
    EXPECT_TRUE(log->Since(0).empty());

    // The summary may say that a key is set, but must not contain the key, the interstitial unit
    // id or the path of the remote config URL.
    std::string summary = config.Describe();
    EXPECT_EQ(summary.find(kKey), std::string::npos);
    EXPECT_EQ(summary.find(kAttribution), std::string::npos);
    EXPECT_EQ(summary.find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(summary.find("/values.json"), std::string::npos) << "only the host of a URL is shown";
    EXPECT_NE(summary.find("ad service key set"), std::string::npos);
}

TEST_F(ServiceConfigTest, AFileThatIsNoJsonObjectGivesAClearLineAndDefaults) {
    struct Case {
        std::optional<std::string> text;
        const char* says;
    };
    // In order: no text at all, JSON cut off in the middle of a value, and valid JSON whose top
    // level is an array.
    for (const Case& c :
         {Case{std::nullopt, "could not be read"}, Case{"{\"ads\": {\"fill\": fal", "is not valid JSON"},
          Case{"[1, 2]", "does not hold a JSON object"}}) {
        // Without this, lines from the case before would still be in the log and could satisfy the
        // check.
        log->Clear();
        ServiceConfig config = ServiceConfig::FromText(c.text, "broken.json");
        EXPECT_TRUE(Logged(LogLevel::Error, std::string("Config broken.json ") + c.says)) << c.says;
        EXPECT_EQ(config.adAccount.serviceKey, ServiceConfig::PlaceholderAdAccount().serviceKey);
        EXPECT_TRUE(config.ads.fill);
    }
}

// One bad entry does not spoil its neighbours: each falls back alone. Being a number is not
// enough, as -1 seconds is refused, and 1.5 frames is refused rather than cut to 1.
TEST_F(ServiceConfigTest, ASettingOfTheWrongKindKeepsItsDefaultAndIsNamed) {
    ServiceConfig config = ServiceConfig::FromText(R"({
        "region": "Deutschland",
        "ads": {"fill": "yes", "load_seconds": -1, "consent": "maybe", "rewarded_unit_id": 42, "colour": "red"},
        "analytics": {"answer_frames": 1.5},
        "attribution": [],
        "privacy_url": "file:///etc/passwd",
        "sound": true
    })",
                                                   "strata.json");
    EXPECT_TRUE(config.region.empty());
    EXPECT_TRUE(config.ads.fill);
    EXPECT_EQ(config.ads.loadSeconds, 0.5);
    EXPECT_EQ(config.ads.consent, ConsentDialogState::DoesNotApply);
    EXPECT_EQ(config.adAccount.rewardedUnitId, ServiceConfig::PlaceholderAdAccount().rewardedUnitId);
    EXPECT_EQ(config.analyticsAnswerFrames, 2);
    EXPECT_EQ(config.privacyUrl, ServiceConfig{}.privacyUrl);
    // Messages give the path of the setting, so a nested unknown name reads ads.colour while a
    // top-level one is just sound.
    for (const char* named :
         {"region must be a two-letter region code", "ads.fill must be true or false",
          "ads.load_seconds must be a number of seconds", "ads.consent must be", "ads.rewarded_unit_id must be a text",
          "unknown setting \"ads.colour\"", "analytics.answer_frames must be a whole number",
          "attribution must be an object", "privacy_url must be an http(s) address", "unknown setting \"sound\""})
        EXPECT_TRUE(Logged(LogLevel::Warning, std::string("Config strata.json: ") + named)) << named;
}

// Unlike a value of the wrong kind, a text of unexpected form replaces the default.
TEST_F(ServiceConfigTest, AKeyOfAnOddFormIsUsedAndWarnedAboutWithoutShowingIt) {
    const std::string odd = "my-secret-key-of-the-wrong-length";
    ServiceConfig config = ServiceConfig::FromText(
        R"({"ads": {"service_key": ")" + odd + R"("}, "attribution": {"key": ")" + odd + R"("}})", "strata.json");
    EXPECT_EQ(config.adAccount.serviceKey, odd);
    EXPECT_EQ(config.attributionKey, odd);
    EXPECT_TRUE(Logged(LogLevel::Warning, "ads.service_key does not have the form of an ad service key"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "attribution.key does not have the form of an attribution key"));
    // Both settings hold the same odd text, so one search covers both warnings.
    EXPECT_FALSE(AnyLineHolds(odd));
}

}  // namespace
}  // namespace strata
