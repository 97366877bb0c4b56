// worldgen: builds the worlds of the game from their short descriptions.
//
//   worldgen [--content DIR]          writes content/worlds/World_N.json and content/materials.json
//   worldgen --check [--content DIR]  fails when the committed files differ from what it would write
//
// Both print each world's pacing estimate unless --quiet.
#include "tools/worldgen/WorldGenerator.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <iostream>

using namespace strata::worldgen;

// Generates every file in memory first, then either compares the result with the content folder or
// writes it there. Warnings are printed and the run goes on, while errors end it with exit code 1
// before anything is compared or written. Problems go to stderr; estimates and success messages go
// to stdout.
int main(int argc, char** argv) {
    CLI::App app{"Builds the worlds from content/worlds/src/*.desc.json"};
    std::string content = "content";
    bool check = false, quiet = false;
    app.add_option("--content", content, "the content folder")->check(CLI::ExistingDirectory);
    app.add_flag("--check", check, "compare with the files on disk instead of writing them");
    app.add_flag("--quiet", quiet, "leave out the pacing estimates");
    // The macro returns from main itself on a bad option or --help, so nothing is generated then.
    CLI11_PARSE(app, argc, argv);

    WorldGenerator generator(content);
    Generation g = generator.Generate();
    for (const auto& w : g.warnings) std::cerr << "worldgen: warning: " << w << "\n";
    if (!g.ok()) {
        for (const auto& e : g.errors) std::cerr << "worldgen: " << e << "\n";
        return 1;
    }
    if (!quiet)
        for (const auto& w : g.worlds) {
            // Index 2 with the name Delta gives World_2 "Delta".
            std::string title = fmt::format("World_{} \"{}\"", w.description.index, w.description.worldName);
            std::cout << w.pacing.Text(title, w.description.targets, w.description.tuning);
            std::cout << fmt::format(
                "  layout: {} layers down to {:.1f} below the ground, reaching {:.1f} from the shaft\n\n",
                w.description.layers.size(), w.depth, w.radius);
        }
    // Check mode leaves before Write, so it changes no files through it.
    if (check) {
        auto diff = generator.Differences(g);
        for (const auto& file : diff) {
            // A name that is a key of g.files was generated, so its content is at fault; a name
            // absent there has no description behind it.
            if (g.files.count(file))
                std::cerr << "worldgen: " << content << "/" << file
                          << " differs from what its description gives; run worldgen and commit\n";
            else
                std::cerr << "worldgen: " << content << "/" << file << " has no description in " << content << "/"
                          << WorldGenerator::SourceFolder
                          << "; the game would not count it: describe it or remove it\n";
        }
        // Returns only after the loop, so one run reports all the differences.
        if (!diff.empty()) return 1;
        std::cout << "worldgen: " << g.files.size() << " files match their descriptions\n";
        return 0;
    }
    std::vector<std::string> errors;
    if (!generator.Write(g, errors)) {
        for (const auto& e : errors) std::cerr << "worldgen: " << e << "\n";
        return 1;
    }
    // The size is that of the generated text in memory.
    for (const auto& [file, text] : g.files)
        std::cout << "worldgen: wrote " << content << "/" << file << " (" << text.size() << " bytes)\n";
    return 0;
}
