// Save is atomic under SIGKILL: a writer process is killed at random points, over and over, and
// every reopen must find one whole generation of the save, never a mix and never an older one.
#include "platform/native/SqliteStore.h"

#include "tests/platform/native/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace strata;
using strata::test::TempDir;

namespace {

constexpr int kKeys = 300;
constexpr int kRounds = 300;
// Long enough to span the child's first saves, short enough to keep the whole run to seconds.
constexpr int kMaxKillDelayUs = 6000;

// What the writer tells the parent through the pipe, one byte each.
constexpr char kStarted = 'S';
constexpr char kSaving = 'b';
constexpr char kSaved = 'e';

std::string Key(int n) { return "Gen" + std::to_string(n); }

// The three kinds take turns so every kind goes through the same kills.
PrefValue ValueFor(int n, std::int32_t generation) {
    switch (n % 3) {
        case 0: return PrefValue::Int(generation);
        case 1: return PrefValue::Float(static_cast<float>(generation));
        default: return PrefValue::String(std::to_string(generation));
    }
}

std::int64_t GenerationOf(const PrefValue& value) {
    switch (value.type) {
        case PrefType::Int: return value.i;
        case PrefType::Float: return static_cast<std::int64_t>(value.f);
        case PrefType::String: return std::atoll(value.s.c_str());
    }
    return -1;
}

SqliteStoreOptions Options(const TempDir& dir) {
    SqliteStoreOptions options;
    options.dataDir = dir.Path();
    return options;
}

void Tell(int fd, char what) {
    if (write(fd, &what, 1) != 1) _exit(4);
}

// Runs in the child until it is killed: writes the next generation to every key and saves.
[[noreturn]] void RunWriter(const TempDir& dir, int fd) {
    try {
        SqliteStore store(Options(dir));
        auto generation = static_cast<std::int32_t>(GenerationOf(*store.Get(Key(0))));
        Tell(fd, kStarted);
        for (;;) {
            ++generation;
            for (int n = 0; n < kKeys; ++n) store.Set(Key(n), ValueFor(n, generation));
            Tell(fd, kSaving);
            store.Save();
            Tell(fd, kSaved);
        }
    } catch (...) {
        _exit(3);
    }
}

// Kills and reaps a writer that an early failed assertion would otherwise leave running.
struct Reaper {
    pid_t pid = -1;
    ~Reaper() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

unsigned Seed() {
    const char* text = std::getenv("STRATA_KILL_SEED");
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20250102u;
}

TEST(SqliteStoreKillTest, EveryReopenFindsOneWholeGenerationThatNeverGoesBack) {
    TempDir dir;
    {
        SqliteStore store(Options(dir));
        for (int n = 0; n < kKeys; ++n) store.Set(Key(n), ValueFor(n, 0));
        store.Save();
    }
    const unsigned seed = Seed();
    SCOPED_TRACE("STRATA_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, kMaxKillDelayUs);

    std::int64_t last = 0;
    int killedWhileSaving = 0;
    int committedButUntold = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            RunWriter(dir, pipeFds[1]);
        }
        close(pipeFds[1]);
        Reaper reaper{child};

        char first = 0;
        ASSERT_EQ(read(pipeFds[0], &first, 1), 1) << "the writer died before it started";
        ASSERT_EQ(first, kStarted);
        // The random delay only picks where the kill lands; nothing here waits for a result.
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        reaper.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own: " << status;

        int saved = 0;
        char lastSaid = kStarted, byte = 0;
        while (read(pipeFds[0], &byte, 1) == 1) {
            if (byte == kSaved) ++saved;
            lastSaid = byte;
        }
        close(pipeFds[0]);
        const bool inSave = lastSaid == kSaving;
        killedWhileSaving += inSave;

        SqliteStore store(Options(dir));
        PrefMap all = store.All();
        ASSERT_EQ(all.size(), static_cast<std::size_t>(kKeys));
        const std::int64_t generation = GenerationOf(all.begin()->second);
        for (int n = 0; n < kKeys; ++n) {
            auto value = store.Get(Key(n));
            ASSERT_TRUE(value.has_value()) << Key(n);
            ASSERT_EQ(value->type, ValueFor(n, 0).type) << Key(n);
            ASSERT_EQ(GenerationOf(*value), generation) << Key(n) << " belongs to another save";
        }
        // A Save that returned is on disk; the one cut short may or may not have committed.
        const std::int64_t told = last + saved;
        ASSERT_GE(generation, told) << "a finished save was lost";
        ASSERT_LE(generation, told + (inSave ? 1 : 0)) << "a save appeared that was never made";
        committedButUntold += generation == told + 1;
        last = generation;
    }
    // Guards the test itself: the kills must really have landed inside Save.
    EXPECT_GT(killedWhileSaving, 0);
    std::printf("[ kills    ] %d rounds, %d kills inside Save (%d after the commit), last generation %lld\n", kRounds,
                killedWhileSaving, committedButUntold, static_cast<long long>(last));
}

}  // namespace
