// strata-sim: one process is one device. Commands come one JSON object per line on standard
// input (or from --script FILE) and each gets one JSON answer per line on standard output; log
// lines never go there. The end of the input quits the app and exits 0.
#include "apps/common/ContentFolder.h"
#include "apps/common/HeadlessDevice.h"
#include "automation/AutomationDriver.h"
#include "engine/log/Debug.h"
#include "game/economy/SavedGameRules.h"
#include "platform/native/JsonLinesFile.h"
#include "platform/native/NativeRemoteSource.h"
#include "platform/native/SqliteStore.h"
#include "platform/portable/DirectoryContentSource.h"
#include "services/ServiceConfig.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

using namespace strata;

int main(int argc, char** argv) {
    CLI::App cli{"Strata headless: the whole game on virtual clocks, driven by the automation protocol (version " +
                 std::to_string(AutomationDriver::kProtocolVersion) + ")"};
    std::string dataDir;
    bool memory = false;
    std::string contentDir;
    std::string script;
    std::string configFile;
    bool verbose = false;
    std::string language;
    auto* dataDirOption =
        cli.add_option("--data-dir", dataDir, "Keep the store in a SQLite database in DIR (reopened at every launch)");
    auto* memoryOption =
        cli.add_flag("--memory", memory, "Keep the store in memory for the process lifetime (the default)");
    dataDirOption->excludes(memoryOption);
    auto* contentOption =
        cli.add_option("--content", contentDir, "Content folder (else STRATA_CONTENT, else content/ near the binary)");
    cli.add_option("--script", script, "Read the commands from FILE instead of standard input")
        ->check(CLI::ExistingFile);
    cli.add_option("--config", configFile,
                   "Service settings (JSON): region, remote configuration source, ads, analytics, keys")
        ->check(CLI::ExistingFile);
    // Not LANG: a script plays the same on every machine unless it asks for a language.
    auto* languageOption =
        cli.add_option("--language", language,
                       "The device's language, such as de or en_US.UTF-8 (else STRATA_LANGUAGE, else English)");
    cli.add_flag("--verbose", verbose, "Also write log lines to standard error");
    cli.set_version_flag("--version", std::string("strata-sim ") + STRATA_VERSION + " (automation protocol " +
                                          std::to_string(AutomationDriver::kProtocolVersion) + ")");
    CLI11_PARSE(cli, argc, argv);

    std::optional<std::string> contentFlag;
    if (contentOption->count() > 0) contentFlag = contentDir;
    auto found = ContentFolder::Locate(contentFlag, argc > 0 ? argv[0] : nullptr);
    if (!found.folder) {
        std::fprintf(stderr, "strata-sim: %s\n", found.error.c_str());
        return 2;
    }
    DirectoryContentSource content(*found.folder);

    std::ifstream scriptFile;
    if (!script.empty()) {
        scriptFile.open(script);
        if (!scriptFile) {
            std::fprintf(stderr, "strata-sim: cannot read %s\n", script.c_str());
            return 2;
        }
    }

    // Lines logged before the app's sinks exist (the config file's warnings) are held here and
    // written once they do, so --verbose and `log` see them.
    auto early = std::make_shared<RingSink>();
    Debug::AddSink(early);

    HeadlessDeviceOptions options;
    options.content = &content;
    options.verbose = verbose;
    if (languageOption->count() > 0) options.language = language;
    else if (const char* fromEnvironment = std::getenv("STRATA_LANGUAGE")) options.language = fromEnvironment;
    if (!configFile.empty()) {
        std::ifstream in(configFile, std::ios::binary);
        std::optional<std::string> text;
        if (in) text = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        options.config = ServiceConfig::FromText(text, configFile);
        Debug::Log("Config: " + options.config.Describe());
    }
    // As in the desktop window: the settings file names where the remote values come from.
    options.remoteConfig = NativeRemoteConfig(options.config.remoteConfigSource);
    if (dataDirOption->count() > 0) {
        options.openStore = [dataDir] {
            SqliteStoreOptions store;
            store.dataDir = dataDir;
            store.rules = &SavedGameRules::Rules();
            return std::unique_ptr<KeyValueStore>(std::make_unique<SqliteStore>(store));
        };
        // What the analytics and attribution services were sent, one JSON object per line.
        options.openRecord = [dataDir](const std::string& fileName) -> std::shared_ptr<JsonLineWriter> {
            return std::make_shared<JsonLinesFile>((std::filesystem::path(dataDir) / fileName).string());
        };
    }

    Debug::RemoveSink(early);
    HeadlessDevice app(std::move(options));
    for (const LogLine& line : early->Since(0)) Debug::Write(line.level, line.text);
    early.reset();
    if (scriptFile.is_open()) app.driver().Run(scriptFile, std::cout);
    else app.driver().Run(std::cin, std::cout);
    return 0;
}
