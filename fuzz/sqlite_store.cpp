// The SQLite store opened on a file of any bytes: a damaged file is moved aside and the game
// starts from an empty store or what could be read of it; whatever reads can be written and read
// again. A store that opened for writing saves for real (the scratch folder has room), and a
// save that went through is there on the next start.
#include "FuzzText.h"

#include "platform/native/SqliteStore.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace strata;
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("strata-fuzz-sqlite-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "prefs.sqlite", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::int32_t written = 0;
    bool saved = false;
    {
        SqliteStoreOptions options;
        options.dataDir = dir.string();
        SqliteStore store(options);
        PrefMap all = store.All();
        written = static_cast<std::int32_t>(all.size());
        store.Set("fuzz", PrefValue::Int(written));
        store.Save();
        saved = !store.HasPendingWrites();
        if (store.IsPersistent()) fuzz::Require(saved);
    }
    {
        SqliteStoreOptions options;
        options.dataDir = dir.string();
        SqliteStore reopened(options);
        if (saved) fuzz::Require(reopened.IsPersistent() && reopened.Get("fuzz") == PrefValue::Int(written));
    }
    return 0;
}
