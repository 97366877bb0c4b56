#include "platform/portable/DirectoryContentSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace strata;
namespace fs = std::filesystem;

namespace {

class DirectoryContentSourceTest : public ::testing::Test {
protected:
    DirectoryContentSourceTest() {
        // One folder per test and process: CTest runs the tests side by side, and so may other builds.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        base = fs::path(::testing::TempDir()) /
               ("strata-content-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "content" / "scenes");
        Write(base / "content" / "scenes" / "Launch.json", "{\"objects\": []}");
        Write(base / "secret.txt", "outside");
    }
    ~DirectoryContentSourceTest() override { fs::remove_all(base); }
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    fs::path base;
};

TEST_F(DirectoryContentSourceTest, ReadsFilesBelowItsFolder) {
    DirectoryContentSource source(base / "content");
    EXPECT_EQ(source.ReadText("scenes/Launch.json"), "{\"objects\": []}");
    EXPECT_EQ(source.ReadText("scenes/./Launch.json"), "{\"objects\": []}");
    EXPECT_EQ(source.ReadText("scenes/Missing.json"), std::nullopt);
    EXPECT_EQ(source.ReadText("scenes"), std::nullopt);  // a folder is not a file
}

// Files are read in blocks: sizes around a block's and a world's megabyte come back byte for byte,
// NULs and line ends included, and an empty file is an empty text, not a missing one.
TEST_F(DirectoryContentSourceTest, ReadsWholeFilesOfAnySize) {
    DirectoryContentSource source(base / "content");
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{16383}, std::size_t{16384},
                                   std::size_t{16385}, std::size_t{1300000}}) {
        std::string text(size, '\0');
        for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 7919 + i / 251) % 256);
        if (size > 2) text.replace(size / 2, 2, "\r\n");
        Write(base / "content" / "scenes" / "Big.json", text);
        const std::optional<std::string> read = source.ReadText("scenes/Big.json");
        ASSERT_TRUE(read.has_value()) << size;
        EXPECT_EQ(read->size(), size);
        EXPECT_TRUE(*read == text) << size;
    }
}

TEST_F(DirectoryContentSourceTest, RefusesPathsThatLeaveTheFolder) {
    DirectoryContentSource source(base / "content");
    const std::string refused[] = {"../secret.txt",
                                   "scenes/../../secret.txt",
                                   "/etc/passwd",
                                   (base / "secret.txt").string(),
                                   "scenes\\..\\..\\secret.txt",
                                   "",
                                   ".."};
    for (const std::string& path : refused) {
        EXPECT_FALSE(DirectoryContentSource::IsSafeRelativePath(path)) << path;
        EXPECT_EQ(source.ReadText(path), std::nullopt) << path;
    }
    EXPECT_TRUE(DirectoryContentSource::IsSafeRelativePath("worlds/World_0.json"));
    EXPECT_TRUE(DirectoryContentSource::IsSafeRelativePath("a..b/c.json"));  // dots inside a name are fine
}

}  // namespace
