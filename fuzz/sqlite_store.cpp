// The SQLite store opened on a file of any bytes: a damaged file is moved aside and the game
// starts from an empty store; whatever reads can be written and read again.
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
    {
        SqliteStoreOptions options;
        options.dataDir = dir.string();
        SqliteStore store(options);
        PrefMap all = store.All();
        store.Set("fuzz", PrefValue::Int(static_cast<std::int32_t>(all.size())));
        store.Save();
    }
    {
        SqliteStoreOptions options;
        options.dataDir = dir.string();
        SqliteStore reopened(options);
        if (reopened.IsPersistent()) fuzz::Require(reopened.Get("fuzz").has_value());
    }
    return 0;
}
