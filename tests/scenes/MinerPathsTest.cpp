// Seven miners of one name in the running game, as a script sees them through the protocol: each
// has a path of its own, that path reads that miner, and a step through the miner list reaches
// the miner it holds rather than the first of that name.
#include "SimSession.h"

#include <gtest/gtest.h>

#include <set>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

TEST(MinerPathsTest, EveryMinerHasAPathOfItsOwnAndTheListReachesEachOne) {
    SimSession s;
    ASSERT_EQ(s.Launch()["ok"], true);
    s.Run(6.0);
    s.Quit();
    ASSERT_EQ(s.Send(R"({"cmd": "prefs_set", "key": "TotalEmployeesUnlocked", "type": "int", "value": 7})")["ok"],
              true);
    ASSERT_EQ(s.Launch()["ok"], true);
    s.Run(20.0);

    Json found = s.Send(R"({"cmd": "find", "type": "WorkerScript"})")["paths"];
    ASSERT_EQ(found.size(), 7u) << found.dump();
    std::set<std::string> distinct;
    for (const Json& p : found) distinct.insert(p.get<std::string>());
    EXPECT_EQ(distinct.size(), 7u) << found.dump();

    Json list = s.Get("WorkerManager.workerList");
    ASSERT_EQ(list.size(), 7u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string path = list[i].get<std::string>();
        // The path a reference reads as names that very miner again.
        EXPECT_EQ(s.Get(path + ":WorkerScript.gameObject.path"), path);
        // Through the list and by the path the same miner answers: its own spawn position in the list.
        const std::string through = "WorkerManager.workerList[" + std::to_string(i) + "]";
        EXPECT_EQ(s.Get(through + ".gameObject.path"), path);
        EXPECT_EQ(s.Get(through + ".transform.position"), s.Get(path + ".transform.position"));
        EXPECT_EQ(s.Get(through + ":WorkerScript.workingIndex"), s.Get(path + ":WorkerScript.workingIndex"));
    }
    // Miners walk apart: if every step through the list reached the first miner, these would match.
    std::set<std::string> positions;
    for (std::size_t i = 0; i < list.size(); ++i)
        positions.insert(s.Get("WorkerManager.workerList[" + std::to_string(i) + "].transform.position").dump());
    EXPECT_GT(positions.size(), 1u);
}

}  // namespace
