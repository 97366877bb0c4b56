// Cost of the key-value store: a Save of a whole game's worth of changed keys, an open of the
// database at launch, and the in-memory reads and writes the game does every frame.
#include "platform/native/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using namespace strata;

namespace {

// A multiple of 3, so FillGeneration writes 100 ints, 100 floats and 100 strings.
// BM_GetIntFromMemory needs that too: its step of 3 wraps from 297 back to 0 and stays on the int
// keys.
constexpr int kKeys = 300;

// A scratch folder on the disk the temp directory lives on (TMPDIR picks another one).
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "strata-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // writable buffer.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~ScratchDir() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    SqliteStoreOptions Options() const {
        SqliteStoreOptions options;
        options.dataDir = _path;
        return options;
    }

private:
    std::string _path;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    keys.reserve(kKeys);
    for (int n = 0; n < kKeys; ++n) keys.push_back("MultiplyFactorSpeedIndex" + std::to_string(n));
    return keys;
}

// Every value depends on the generation, so a new generation changes every key: generation 4
// writes 4, 2.0 or a JSON text holding 4, by the key's index modulo 3.
void FillGeneration(SqliteStore& store, const std::vector<std::string>& keys, std::int32_t generation) {
    for (std::size_t n = 0; n < keys.size(); ++n) {
        if (n % 3 == 0) store.SetInt(keys[n], generation);
        else if (n % 3 == 1) store.SetFloat(keys[n], static_cast<float>(generation) * 0.5f);
        else store.SetString(keys[n], R"({"value":)" + std::to_string(generation) + R"(,"prefix":"K"})");
    }
}

void BM_Save300ChangedKeys(benchmark::State& state) {
    // Declared before the store, so the store is destroyed first and the folder is removed after
    // it.
    ScratchDir dir;
    SqliteStore store(dir.Options());
    auto keys = Keys();
    std::int32_t generation = 0;
    for (auto _ : state) {
        // Filling 300 keys is kept off the clock, which leaves Save alone in the measured time.
        state.PauseTiming();
        FillGeneration(store, keys, ++generation);
        state.ResumeTiming();
        store.Save();
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Save300ChangedKeys)->Unit(benchmark::kMillisecond);

void BM_SaveOneChangedKey(benchmark::State& state) {
    ScratchDir dir;
    SqliteStore store(dir.Options());
    // The other keys are saved before the loop, so each timed Save has a single new value to deal
    // with.
    FillGeneration(store, Keys(), 0);
    store.Save();
    std::int32_t generation = 0;
    for (auto _ : state) {
        store.SetInt("TotalDiamonds", ++generation);
        store.Save();
    }
}
BENCHMARK(BM_SaveOneChangedKey)->Unit(benchmark::kMillisecond);

// What a launch pays: the file is checked whole, then read into memory.
void BM_Open300Keys(benchmark::State& state) {
    ScratchDir dir;
    {
        // The inner scope ends this store before the timed opens begin.
        SqliteStore store(dir.Options());
        FillGeneration(store, Keys(), 1);
        store.Save();
    }
    for (auto _ : state) {
        // The store is also destroyed within each pass, so closing it counts in the time.
        SqliteStore store(dir.Options());
        benchmark::DoNotOptimize(store.HasKey("TotalDiamonds"));
    }
}
BENCHMARK(BM_Open300Keys)->Unit(benchmark::kMillisecond);

void BM_GetIntFromMemory(benchmark::State& state) {
    ScratchDir dir;
    SqliteStore store(dir.Options());
    auto keys = Keys();
    FillGeneration(store, keys, 1);
    std::size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[n], 0));
        n = (n + 3) % keys.size();
    }
}
BENCHMARK(BM_GetIntFromMemory);

void BM_SetIntInMemory(benchmark::State& state) {
    ScratchDir dir;
    SqliteStore store(dir.Options());
    auto keys = Keys();
    std::size_t n = 0;
    std::int32_t value = 0;
    for (auto _ : state) {
        store.SetInt(keys[n], ++value);
        n = (n + 1) % keys.size();
    }
}
BENCHMARK(BM_SetIntInMemory);

}  // namespace
