/*
 * Checks when the attribution component connects to its service and what it sends, by reading back
 * the calls that the service recorded. The tests spawn the component, move game time or the
 * application state, and compare the calls as lines of text. An index taken before a step narrows
 * a check to the calls made after it.
 */
#include "AdsFixture.h"

namespace strata::test {
namespace {

class AttributionIntegrationTest : public AdsTest {
protected:
    // "op arg..." of every call the service was asked, from `from` on.
    std::vector<std::string> Calls(std::int64_t from = 0) const {
        std::vector<std::string> out;
        for (const AttributionCall& call : attribution->Since(from)) {
            std::string text = call.op;
            // An empty argument would leave a space at the end of the line, so the expected "event
            // tutorial_done" also shows that an empty value is not passed on.
            for (const std::string& arg : call.args) text += " " + arg;
            out.push_back(text);
        }
        return out;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(AttributionIntegrationTest, ItConnectsAfterFifteenSecondsAndOptsInOnlyWithRecordedConsent) {
    struct Case {
        int consent;
        Lines calls;
    };
    // The key goes in again ahead of each request, so a recorded consent adds two lines: a key and
    // the opt_in, both before connect.
    const Case cases[] = {
        {0, {"handle key set", "connect"}},
        {1, {"handle key set", "handle key set", "opt_in", "connect"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consent);
        Preferences::Instance().Set_gdpr_accepted(c.consent);
        std::int64_t from = attribution->Next();
        Spawn<AttributionIntegration>("AttributionIntegration");
        Run(14.9);
        // 14.9 s and then 0.2 s more bracket the fifteen-second mark.
        EXPECT_TRUE(Calls(from).empty());
        Run(0.2);
        EXPECT_EQ(Calls(from), c.calls);
        // The old component has to be gone before the next case, or its calls could mix with the
        // new ones.
        engine.CloseAllScenes();
        Frames(1);
    }
}

TEST_F(AttributionIntegrationTest, AReturnFromTheBackgroundConnectsAtOnceAndTheTimedConnectionStillFollows) {
    Spawn<AttributionIntegration>("AttributionIntegration");
    Run(3.0);
    engine.ApplicationPause(true);
    EXPECT_TRUE(Calls().empty()) << "going to the background connects nothing";
    engine.ApplicationPause(false);
    EXPECT_EQ(Calls(), (Lines{"handle key set", "connect"}));
    // 3.0 + 12.5 = 15.5 s of running time, just past the timed connection.
    Run(12.5);
    EXPECT_EQ(Calls(), (Lines{"handle key set", "connect", "handle key set", "connect"}));
}

TEST_F(AttributionIntegrationTest, EventsNeedTheKeyWhichIsNeverRecordedOrLogged) {
    auto* component = Spawn<AttributionIntegration>("AttributionIntegration");
    component->SendEvent("level_up", "10");
    component->SendEvent("tutorial_done", "");
    EXPECT_EQ(Calls(), (Lines{"handle key set", "event level_up 10", "handle key set", "event tutorial_done"}));
    for (const LogLine& line : log->Since(0))
        EXPECT_EQ(line.text.find(kAttributionKey), std::string::npos) << line.text;

    engine.CloseAllScenes();
    Frames(1);
    config.attributionKey.clear();
    component = Spawn<AttributionIntegration>("AttributionIntegration");
    std::int64_t from = attribution->Next();
    component->SendEvent("level_up", "10");
    EXPECT_TRUE(Calls(from).empty());
    EXPECT_EQ(Errors(), Lines{"Attribution: the attribution key is missing; the event \"level_up\" cannot be sent"});
}

}  // namespace
}  // namespace strata::test
