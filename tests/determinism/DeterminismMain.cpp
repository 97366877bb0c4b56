// Plays the determinism hour (HourDigest.h) and checks its hash against the golden value.
//
//   strata-determinism [--content DIR] [--golden FILE] [--dump FILE] [--slice N]
//
// Prints one JSON line: the hash and how much state it covers. With --golden, a different hash
// fails with the new value and how to record it; --dump writes the hashed text, so two builds'
// states can be compared line by line. --slice places the world N objects a frame, as the
// browser does, which must not change the hash.
#include "tests/determinism/HourDigest.h"

#include "platform/portable/DirectoryContentSource.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using namespace strata;

namespace {

// The golden file holds the hash on its one line that is not blank or a # comment.
std::string ReadGolden(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const auto last = line.find_last_not_of(" \t\r");
        return line.substr(first, last - first + 1);
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::string contentDir = STRATA_SOURCE_DIR "/content";
    std::string golden;
    std::string dump;
    int slice = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 < argc && arg == "--content") contentDir = argv[++i];
        else if (i + 1 < argc && arg == "--golden") golden = argv[++i];
        else if (i + 1 < argc && arg == "--dump") dump = argv[++i];
        else if (i + 1 < argc && arg == "--slice") slice = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr,
                         "usage: strata-determinism [--content DIR] [--golden FILE] [--dump FILE] [--slice N]\n");
            return 2;
        }
    }

    DirectoryContentSource content(contentDir);
#ifdef __EMSCRIPTEN__
    // Without threads the services answer on the main thread, in the frame step where the
    // native build waits for its worker, so both play the same frames.
    const ServiceThreads threads = ServiceThreads::Main;
#else
    const ServiceThreads threads = ServiceThreads::WorkerSettled;
#endif
    const HourDigest digest = PlayDeterminismHour(content, threads, slice);
    if (!digest.error.empty()) {
        std::fprintf(stderr, "determinism: the scripted hour failed: %s\n", digest.error.c_str());
        return 1;
    }
    if (!dump.empty()) {
        std::ofstream out(dump, std::ios::binary | std::ios::trunc);
        out << digest.state << "saved keys\n" << digest.keys;
        if (!out) {
            std::fprintf(stderr, "determinism: could not write %s\n", dump.c_str());
            return 1;
        }
    }
    const nlohmann::ordered_json line{{"hash", digest.HashText()},
                                      {"objects", digest.objects},
                                      {"components", digest.components},
                                      {"saved_keys", digest.savedKeys}};
    std::printf("%s\n", line.dump().c_str());
    if (golden.empty()) return 0;

    const std::string expected = ReadGolden(golden);
    if (expected == digest.HashText()) return 0;
    std::fprintf(stderr,
                 "determinism: the hour's state hash is %s; the golden value in %s is '%s'.\n"
                 "If the game's behaviour changed on purpose, write %s in place of the old value there.\n"
                 "If it should not have changed, compare the states of both versions: --dump FILE.\n",
                 digest.HashText().c_str(), golden.c_str(), expected.c_str(), digest.HashText().c_str());
    return 1;
}
