/*
 * Writes log lines through the file sink and reads the file back byte by byte, to pin down the
 * line format, the flush after each line, appending across runs and the behaviour without a file.
 * Each test works in a folder of its own.
 */
#include "platform/native/FileSink.h"

#include "tests/platform/native/TempDir.h"

#include <gtest/gtest.h>

using strata::FileSink;
using strata::LogLevel;
using strata::test::ReadBytes;
using strata::test::TempDir;

TEST(FileSinkTest, WritesOneLinePerLogLineWithItsLevel) {
    TempDir dir;
    FileSink sink(dir.File("strata.log"));
    ASSERT_TRUE(sink.IsOpen());
    sink.Write(LogLevel::Info, "Game loaded");
    sink.Write(LogLevel::Warning, "slow frame");
    sink.Write(LogLevel::Error, "no such scene");
    // Flushed with every line: the file holds them before the sink closes.
    EXPECT_EQ(ReadBytes(dir.File("strata.log")), "[info] Game loaded\n[warning] slow frame\n[error] no such scene\n");
}

TEST(FileSinkTest, AppendsToTheLogOfAnEarlierRun) {
    TempDir dir;
    { FileSink(dir.File("strata.log")).Write(LogLevel::Info, "first run"); }
    { FileSink(dir.File("strata.log")).Write(LogLevel::Info, "second run"); }
    EXPECT_EQ(ReadBytes(dir.File("strata.log")), "[info] first run\n[info] second run\n");
}

// A sink without a file still accepts lines. It does not create the missing folder either, which
// the last check looks for.
TEST(FileSinkTest, AFileThatCannotBeOpenedDropsLinesQuietly) {
    TempDir dir;
    FileSink sink(dir.File("missing-folder/strata.log"));
    EXPECT_FALSE(sink.IsOpen());
    sink.Write(LogLevel::Error, "nowhere to go");
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing-folder")));
}
