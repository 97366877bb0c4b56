#include "apps/common/ContentFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace strata;
namespace fs = std::filesystem;

namespace {

class ContentFolderTest : public ::testing::Test {
protected:
    ContentFolderTest() {
        // One folder per test and process: CTest runs the tests of this file side by side.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = fs::path(::testing::TempDir()) /
               ("strata-folder-test-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "repo" / "content");
        fs::create_directories(base / "repo" / "build" / "h-sim" / "apps" / "strata-sim");
        fs::create_directories(base / "other");
    }
    ~ContentFolderTest() override { fs::remove_all(base); }
    fs::path base;
};

TEST_F(ContentFolderTest, FlagThenVariableThenBesideTheBinary) {
    fs::path binary = base / "repo" / "build" / "h-sim" / "apps" / "strata-sim";
    ContentFolder::Query query;
    query.executableDir = binary;
    // Four folders up from the binary's folder is the repository.
    EXPECT_EQ(ContentFolder::Find(query).folder, base / "repo" / "content");

    query.environment = (base / "other").string();
    EXPECT_EQ(ContentFolder::Find(query).folder, base / "other");
    query.flag = (base / "repo" / "content").string();
    EXPECT_EQ(ContentFolder::Find(query).folder, base / "repo" / "content");

    // A folder named on purpose that is not there is an error, not a reason to look elsewhere.
    query.flag = (base / "nowhere").string();
    auto result = ContentFolder::Find(query);
    EXPECT_FALSE(result.folder);
    EXPECT_NE(result.error.find("--content"), std::string::npos);
}

TEST_F(ContentFolderTest, SearchesNoMoreThanFourParents) {
    fs::path deep = base / "repo" / "build" / "h-sim" / "apps" / "strata-sim" / "deeper";
    fs::create_directories(deep);
    ContentFolder::Query query;
    query.executableDir = deep;
    auto result = ContentFolder::Find(query);
    EXPECT_FALSE(result.folder);
    EXPECT_NE(result.error.find("STRATA_CONTENT"), std::string::npos);
}

}  // namespace
