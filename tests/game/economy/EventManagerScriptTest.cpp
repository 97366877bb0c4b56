/*
 * Checks the order in which handlers run, how they are removed and how arguments reach them, first
 * on the static money event and then on a local GameEvent. The static event is shared by the whole
 * test process, so its fixture empties it after each test; the local one needs no such cleanup.
 */
#include <gtest/gtest.h>

#include "game/economy/EventManagerScript.h"

#include <string>
#include <vector>

namespace strata {
namespace {

class EventManagerScriptTest : public ::testing::Test {
protected:
    // The handlers capture locals of the test by reference; one left registered would touch dead
    // variables at the next raise.
    ~EventManagerScriptTest() override { EventManagerScript::OnMoneyUpdated.Clear(); }
};

TEST_F(EventManagerScriptTest, HandlersRunInTheOrderAddedAndRemovedOnesStop) {
    std::vector<std::string> calls;
    EventManagerScript::MoneyUpdateCalled();  // nothing registered: nothing happens
    auto a = EventManagerScript::OnMoneyUpdated.Add([&] { calls.push_back("a"); });
    EventManagerScript::OnMoneyUpdated.Add([&] { calls.push_back("b"); });
    EventManagerScript::OnMoneyUpdated.Add([&] { calls.push_back("c"); });
    EventManagerScript::MoneyUpdateCalled();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    calls.clear();
    EventManagerScript::OnMoneyUpdated.Remove(a);
    EventManagerScript::MoneyUpdateCalled();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c"}));
}

TEST_F(EventManagerScriptTest, AHandlerMayRemoveItselfWhileTheEventRuns) {
    int calls = 0;
    MoneyUpdatedEvent::HandlerId self = 0;
    // The id is known only once Add has returned, so the lambda must capture self by reference; a
    // copy would still hold 0.
    self = EventManagerScript::OnMoneyUpdated.Add([&] {
        ++calls;
        EventManagerScript::OnMoneyUpdated.Remove(self);
    });
    EventManagerScript::MoneyUpdateCalled();
    EventManagerScript::MoneyUpdateCalled();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(EventManagerScript::OnMoneyUpdated.Count(), 0u);
}

TEST(GameEventTest, EveryHandlerGetsTheArgumentsOfTheRaise) {
    GameEvent<int, double> event;
    std::vector<std::string> calls;
    event.Add([&](int layer, double seconds) {
        calls.push_back("a" + std::to_string(layer) + "/" + std::to_string(seconds));
    });
    event.Add({});  // an empty handler is never called
    event.Add([&](int layer, double) { calls.push_back("b" + std::to_string(layer)); });
    event.Raise(3, 0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3/0.500000", "b3"}));
    // Three Adds give a count of 2, so the empty handler takes no place.
    EXPECT_EQ(event.Count(), 2u);
}

}  // namespace
}  // namespace strata
