// strata: the game in a desktop window. Normal mode plays in real time with the save in the data
// folder; --automation takes the driver protocol on standard input instead and draws every
// frame it runs, with a screenshot command on top.
#include "apps/client/FrameDrawer.h"
#include "apps/common/ContentFolder.h"
#include "apps/common/GameHost.h"
#include "apps/strata/DataFolder.h"
#include "apps/strata/PlayLoop.h"
#include "apps/strata/WindowedApp.h"
#include "apps/strata/WindowedDriver.h"
#include "automation/AutomationDriver.h"
#include "engine/input/Screen.h"
#include "engine/log/Debug.h"
#include "engine/store/SaveText.h"
#include "game/economy/SavedGameRules.h"
#include "game/ui/AboutPanel.h"
#include "platform/native/FileSink.h"
#include "platform/native/JsonLinesFile.h"
#include "platform/native/NativeDevice.h"
#include "platform/native/NativeRemoteSource.h"
#include "platform/native/PrivateFiles.h"
#include "platform/native/SqliteStore.h"
#include "platform/portable/DirectoryContentSource.h"
#include "platform/portable/SystemWallClock.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlWindow.h"
#include "services/ServiceConfig.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

using namespace strata;

namespace {

// Returns nothing when the file cannot be opened; an empty file gives an empty text, so callers
// can tell the two apart.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The one place where the save is opened, so export, import, play and automation all hand the
// store the same rules.
std::unique_ptr<SqliteStore> OpenStore(const std::filesystem::path& folder) {
    SqliteStoreOptions options;
    options.dataDir = folder.string();
    options.rules = &SavedGameRules::Rules();
    // The store says itself what went wrong, and tells the player in the game.
    return std::make_unique<SqliteStore>(options);
}

// --export-save and --import-save: the save as one text, without a window.
int ExportSave(const std::filesystem::path& folder, const std::string& file) {
    auto store = OpenStore(folder);
    std::string error;
    // Replace reports its reason through `error`, and a failed write ends with exit code 1.
    if (!PrivateFiles::Replace(file, SaveText::Export(*store), error)) {
        std::fprintf(stderr, "strata: cannot write %s (%s)\n", file.c_str(), error.c_str());
        return 1;
    }
    std::printf("strata: wrote the save of %s (%zu keys) to %s\n", folder.string().c_str(), store->All().size(),
                file.c_str());
    return 0;
}

int ImportSave(const std::filesystem::path& folder, const std::string& file) {
    const std::optional<std::string> text = ReadFile(file);
    // Read before the store is opened, so an unreadable file ends the command without touching the
    // save.
    if (!text) {
        std::fprintf(stderr, "strata: cannot read %s\n", file.c_str());
        return 1;
    }
    auto store = OpenStore(folder);
    // An empty text means success; anything else is the reason, printed as it comes.
    const std::string error = SaveText::Import(*store, *text, &SavedGameRules::Rules());
    if (!error.empty()) {
        std::fprintf(stderr, "strata: %s\n", error.c_str());
        return 1;
    }
    // The keys are counted in the store after the import, so the number is what the save now
    // holds.
    std::printf("strata: the save of %s now holds the %zu keys of %s (the one before is kept as a backup)\n",
                folder.string().c_str(), store->All().size(), file.c_str());
    return 0;
}

}  // namespace

// Sets things up in the order they depend on each other: options, content, log and data folder,
// then window, renderer and host. Exit code 2 means a bad window size or no content folder, and 1
// means that the data folder, the window or the renderer could not be had, or that an export or
// import failed. Otherwise the code is 0 or what the play loop returns.
int main(int argc, char** argv) {
    CLI::App cli{"Strata: the idle mining game in a desktop window"};
    std::string dataDir, configFile, contentDir, windowSize = "540x960";
    bool automation = false, mute = false;
    // Stays -1 unless --quality is given, as the option itself takes only 0 to 2; -1 leaves the
    // choice to the governor.
    int quality = -1;
    // The option's handle is kept because its count tells whether it was given at all, which the
    // text alone cannot.
    auto* dataOption =
        cli.add_option("--data-dir", dataDir,
                       "Keep the save and the logs in DIR (default: $XDG_DATA_HOME/strata or ~/.local/share/strata)");
    cli.add_option("--config", configFile, "Service settings (JSON): region, remote configuration source, ads, keys")
        ->check(CLI::ExistingFile);
    auto* contentOption =
        cli.add_option("--content", contentDir, "Content folder (else STRATA_CONTENT, else content/ near the binary)");
    cli.add_flag(
        "--automation", automation,
        "Take the automation protocol on standard input (one JSON command per line) and draw every frame; "
        "adds {\"cmd\":\"screenshot\",\"path\":\"out.png\"}. The save is kept in memory unless --data-dir is given");
    std::string exportFile, importFile;
    auto* exportOption = cli.add_option("--export-save", exportFile,
                                        "Write the save of the data folder to FILE as one text (to keep it, or to move "
                                        "it to another device), then exit");
    auto* importOption = cli.add_option("--import-save", importFile,
                                        "Replace the save of the data folder with the one in FILE (the current one is "
                                        "backed up first), then exit")
                             ->check(CLI::ExistingFile);
    // The two exclude each other, so the code below can test for one and take the other as given.
    exportOption->excludes(importOption);
    cli.add_option("--window", windowSize, "Window size in points, WIDTHxHEIGHT")->capture_default_str();
    cli.add_flag("--mute", mute, "No sound");
    std::string language;
    cli.add_option("--language", language,
                   "The language of the texts, such as de or en (default: LC_ALL, LC_MESSAGES or LANG)");
    cli.add_option("--quality", quality,
                   "Graphics quality 0 (fastest) to 2 (best); default: the device's quality setting")
        ->check(CLI::Range(0, 2));
    cli.set_version_flag("--version", std::string("strata ") + STRATA_VERSION + " (automation protocol " +
                                          std::to_string(AutomationDriver::kProtocolVersion) + ")");
    // Returns from main on a parse error as well as for --help and --version, so none of these
    // gets as far as creating a folder or opening a window.
    CLI11_PARSE(cli, argc, argv);

    WindowOptions windowOptions;
    // Both numbers must be read and be at least 1: "540x960" passes, while "540" yields one number
    // and "0x960" a width of 0, and both are refused.
    if (std::sscanf(windowSize.c_str(), "%dx%d", &windowOptions.width, &windowOptions.height) != 2 ||
        windowOptions.width < 1 || windowOptions.height < 1) {
        std::fprintf(stderr, "strata: --window wants WIDTHxHEIGHT, such as 540x960\n");
        return 2;
    }

    // Left empty when the option is missing, so that Locate goes on to the environment and the
    // binary's surroundings.
    std::optional<std::string> contentFlag;
    if (contentOption->count() > 0) contentFlag = contentDir;
    const auto content = ContentFolder::Locate(contentFlag, argc > 0 ? argv[0] : nullptr);
    if (!content.folder) {
        std::fprintf(stderr, "strata: %s\n", content.error.c_str());
        return 2;
    }
    // The host gets a pointer to this source, so it lives in main's own scope and outlasts the
    // host in either mode.
    DirectoryContentSource contentSource(*content.folder);

    // Standard error always; the data folder's strata.log when the game has one.
    auto toStderr = std::make_shared<StderrSink>();
    Debug::AddSink(toStderr);
    // False only for automation without --data-dir, --export-save or --import-save. The data
    // folder's path then stays empty, which the code below reads as nothing to keep.
    const bool keepData =
        !automation || dataOption->count() > 0 || exportOption->count() > 0 || importOption->count() > 0;
    std::filesystem::path dataFolder;
    std::shared_ptr<FileSink> toFile;
    if (keepData) {
        // No value here asks for the default folder.
        dataFolder = DataFolder::Resolve(dataOption->count() > 0 ? std::optional<std::string>(dataDir) : std::nullopt);
        std::string error;
        if (DataFolder::Ensure(dataFolder, error)) {
            AboutPanel::dataFolder = dataFolder.string();  // the settings' About page names it
            // Created private before the log opens it: it may name the player's folders.
            PrivateFiles::Touch((dataFolder / "strata.log").string());
            toFile = std::make_shared<FileSink>((dataFolder / "strata.log").string());
            if (toFile->IsOpen()) Debug::AddSink(toFile);
        } else {
            Debug::LogError(error + "; nothing will be saved");
        }
    }

    // Handled before the window is opened, so saves can be moved on a machine without a display.
    if (exportOption->count() > 0 || importOption->count() > 0) {
        if (dataFolder.empty()) return 1;
        const int result =
            exportOption->count() > 0 ? ExportSave(dataFolder, exportFile) : ImportSave(dataFolder, importFile);
        // Debug shares the sinks, so they are taken out before main returns.
        if (toFile) Debug::RemoveSink(toFile);
        Debug::RemoveSink(toStderr);
        return result;
    }

    // Without --config the defaults apply. The file's name goes along with its text.
    const ServiceConfig config =
        configFile.empty() ? ServiceConfig{} : ServiceConfig::FromText(ReadFile(configFile), configFile);
    if (!configFile.empty()) Debug::Log("Config: " + config.Describe());

    SdlWindow window;
    windowOptions.title = "Strata";
    // A scripted run is not held to the display's refresh rate; only real play waits for it.
    windowOptions.vsync = !automation;
    if (!window.Open(windowOptions)) {
        std::fprintf(stderr,
                     "strata: no display to open a window on; strata-sim runs the game without one (or try xvfb-run -a "
                     "strata)\n");
        return 1;
    }
    FrameDrawer drawer;
    // Set before Init and the first draw, so a level chosen by hand holds from the start.
    drawer.ForceQuality(quality);
    if (!drawer.Init(*content.folder)) {
        std::fprintf(stderr, "strata: the renderer could not start on this display (see the log above)\n");
        return 1;
    }

    // Filled in two steps: what both modes share comes first, and each branch below adds its own
    // clock, log, store and device before it builds the host.
    GameHostOptions hostOptions;
    hostOptions.content = &contentSource;
    hostOptions.config = config;
    hostOptions.language = language;
    hostOptions.remoteConfig = NativeRemoteConfig(config.remoteConfigSource);
    // The folder is captured by value, so the callback does not depend on main's variable. Without
    // a folder no callback is set.
    if (keepData && !dataFolder.empty()) {
        // What the analytics and attribution services were sent, one JSON object per line.
        hostOptions.openRecord = [dataFolder](const std::string& fileName) -> std::shared_ptr<JsonLineWriter> {
            return std::make_shared<JsonLinesFile>((dataFolder / fileName).string());
        };
    }
    int code = 0;
    if (automation) {
        // Locals are destroyed in reverse order, so the clock, declared before the host and the
        // driver that point to it, outlives both.
        ManualWallClock clock;
        // Host and driver share this one ring, so the driver can read what the host logs.
        auto ring = std::make_shared<RingSink>();
        hostOptions.wallClock = &clock;
        hostOptions.log = ring;
        // As headless: service answers land in the frame they belong to, the same on every run,
        // and the device only records (no pages opened, no motor).
        hostOptions.serviceThreads = ServiceThreads::WorkerSettled;
        GameHost host(hostOptions);
        WindowedApp windowed(host, window, drawer);
        AutomationDriverOptions driverOptions;
        driverOptions.app = &windowed;
        driverOptions.clock = &clock;
        driverOptions.log = ring;
        // Export and import have already returned by now, so in automation this holds only when
        // --data-dir was given. The driver gets a function that opens the store, not an open
        // store.
        if (keepData && !dataFolder.empty())
            driverOptions.openStore = [dataFolder] { return std::unique_ptr<KeyValueStore>(OpenStore(dataFolder)); };
        AutomationDriver driver(std::move(driverOptions));
        // The driver starts on the phone's default screen; here the screen is the window.
        const glm::ivec2 size = window.DrawableSize();
        // Has to come after the driver is built, or the phone's default size would replace the
        // window's and touches would miss what is drawn.
        Screen::SetSize(size.x, size.y);
        // Log lines stay off standard output, which carries the answers.
        WindowedDriver windowedDriver(driver, windowed, window, drawer);
        // Blocks until standard input ends; `code` stays 0 in this mode.
        windowedDriver.Run(std::cin, std::cout);
    } else {
        SystemWallClock clock;
        // Without a data folder the store is null and the host runs with nothing to save to.
        // Declared before the host, which only borrows the pointer.
        std::unique_ptr<SqliteStore> store = dataFolder.empty() ? nullptr : OpenStore(dataFolder);
        hostOptions.wallClock = &clock;
        hostOptions.store = store.get();
        hostOptions.serviceThreads = ServiceThreads::Worker;
        // The desktop device opens pages in the browser and plays vibrations on a rumble device.
        SdlHaptics haptics;
        // The result is not checked: the game runs with or without a rumble device.
        haptics.Open();
        // Holds the haptics by reference, here and in the inner callback, so they must stay
        // declared before the host that may call them.
        hostOptions.makeDevice = [&haptics](const LocalDeviceOptions& local) -> std::unique_ptr<LocalDevice> {
            NativeDeviceOptions native;
            native.region = local.region;
            native.language = local.language;
            native.haptics = [&haptics](std::int64_t ms) { return haptics.Vibrate(static_cast<int>(ms)); };
            return std::make_unique<NativeDevice>(native);
        };
        GameHost host(hostOptions);
        PlayLoopOptions playOptions;
        playOptions.sound = !mute;
        // The same folder the store is in; when empty, the loop's export and import answer that
        // this run keeps nothing.
        playOptions.dataFolder = dataFolder;
        PlayLoop loop(host, window, drawer, playOptions);
        // Returns once the window has closed and the game has quit, while the store and the clock
        // are still alive.
        code = loop.Run();
    }
    // The host and its store are gone by here, so what they log on the way out still reaches both
    // sinks.
    if (toFile) Debug::RemoveSink(toFile);
    Debug::RemoveSink(toStderr);
    return code;
}
