#include "services/device/LocalDevice.h"

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "services/device/RegionCode.h"
#include "services/device/WebAddress.h"

namespace strata {
namespace {

TEST(RegionCodeTest, TheRegionOfALocaleName) {
    struct Case {
        const char* locale;
        const char* region;
    };
    for (Case c : {Case{"de_DE.UTF-8", "DE"}, Case{"en_US", "US"}, Case{"pt-BR", "BR"}, Case{"sr_RS@latin", "RS"},
                   Case{"zh_Hant_TW.UTF-8", "TW"}, Case{"fr_ch", "CH"}, Case{"C", ""}, Case{"C.UTF-8", ""},
                   Case{"POSIX", ""}, Case{"de", ""}, Case{"", ""}, Case{"es_419", ""}})
        EXPECT_EQ(RegionFromLocale(c.locale), c.region) << c.locale;
}

TEST(WebAddressTest, OnlyHttpAndHttpsPagesWithAHost) {
    for (const char* ok : {"https://strata.example.org/privacy", "http://example.org", "HTTPS://Example.org/a?b=c#d",
                           "https://example.org:8443/x", "https://user@example.org/"})
        EXPECT_TRUE(IsWebAddress(ok)) << ok;
    for (const char* bad :
         {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "example.org", "https://",
          "https:///path", "https://-n/", "https://example.org/a b", "https://example.org/\nx",
          "mailto:someone@example.org", "--help", "https://example.org/\x7f"})
        EXPECT_FALSE(IsWebAddress(bad)) << bad;
    EXPECT_FALSE(IsWebAddress("https://example.org/" + std::string(kMaxWebAddressLength, 'a')));
}

class LocalDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::AddSink(log); }
    void TearDown() override { Debug::RemoveSink(log); }
    bool Logged(const std::string& part) const {
        for (const auto& line : log->Since(0))
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
    std::shared_ptr<RingSink> log = std::make_shared<RingSink>();
};

TEST_F(LocalDeviceTest, RegionComesFromTheConfigAsWrittenElseFromTheLocale) {
    EXPECT_EQ(LocalDevice({.region = "de", .locale = "en_US.UTF-8"}).RegionCode(), "de");
    EXPECT_EQ(LocalDevice({.region = "", .locale = "de_DE.UTF-8"}).RegionCode(), "DE");
    EXPECT_EQ(LocalDevice({.region = "", .locale = "C"}).RegionCode(), "");
    EXPECT_FALSE(Logged("region"));

    EXPECT_EQ(LocalDevice({.region = "Germany", .locale = "de_DE.UTF-8"}).RegionCode(), "DE");
    EXPECT_TRUE(Logged("not a two-letter code"));
}

TEST_F(LocalDeviceTest, VibrationsThatReachTheDeviceAreNumbered) {
    LocalDevice device;
    device.Vibrate(5);
    device.Vibrate(-1);
    device.Vibrate(0);
    device.Vibrate(1);
    EXPECT_EQ(device.VibrationReport(0),
              nlohmann::json::parse(R"({"requests":[{"i":0,"ms":5},{"i":1,"ms":0},{"i":2,"ms":1}],"next":3})"));
    EXPECT_EQ(device.VibrationReport(2), nlohmann::json::parse(R"({"requests":[{"i":2,"ms":1}],"next":3})"));
    EXPECT_TRUE(Logged("-1 ms was refused"));
}

TEST_F(LocalDeviceTest, PagesOtherThanWebPagesAreRefusedAndNotRecorded) {
    LocalDevice device;
    EXPECT_FALSE(device.OpenUrl("file:///home/player/.ssh/id_rsa"));
    EXPECT_TRUE(device.OpenUrl("https://strata.example.org/privacy"));
    EXPECT_EQ(device.OpenedPages(), std::vector<std::string>{"https://strata.example.org/privacy"});
    EXPECT_TRUE(Logged("refused to open a page"));
    EXPECT_FALSE(Logged("id_rsa")) << "an address from outside is not written to the log";
}

TEST_F(LocalDeviceTest, AudioVolumeStaysBetweenSilentAndFull) {
    LocalDevice device;
    EXPECT_EQ(device.AudioReport(),
              nlohmann::json::parse(R"({"volume":1.0,"paused":false,"music":1.0,"effects":1.0})"));
    device.SetAudioVolume(0.0f);
    device.SetAudioPaused(true);
    EXPECT_EQ(device.AudioReport(), nlohmann::json::parse(R"({"volume":0.0,"paused":true,"music":0.0,"effects":0.0})"));
    device.SetAudioVolume(3.0f);
    EXPECT_EQ(device.audioVolume(), 1.0f);
    device.SetAudioVolume(-1.0f);
    EXPECT_EQ(device.audioVolume(), 0.0f);
    device.SetAudioVolume(std::nanf(""));
    EXPECT_EQ(device.audioVolume(), 0.0f);
}

}  // namespace
}  // namespace strata
