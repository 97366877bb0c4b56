#pragma once
// Reads every world description of a content folder, builds each world, its materials and its
// pacing estimate, and either writes the files or checks them against the ones on disk.
#include "tools/worldgen/PacingModel.h"
#include "tools/worldgen/WorldDescription.h"

#include <map>
#include <string>
#include <vector>

namespace strata::worldgen {

struct GeneratedWorld {
    WorldDescription description;
    PacingReport pacing;
    double radius = 0;  // how far the layers reach from the shaft
    double depth = 0;   // from the ground to the deepest floor
};

struct Generation {
    std::map<std::string, std::string> files;  // path relative to the content folder -> text
    std::vector<GeneratedWorld> worlds;        // by index
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    bool ok() const { return errors.empty(); }
};

class WorldGenerator {
public:
    explicit WorldGenerator(std::string contentDir) : _content(std::move(contentDir)) {}

    // Everything in memory; nothing is written.
    Generation Generate() const;
    // Writes each file whole (a temporary file renamed over the old one). Faults go to `errors`.
    bool Write(const Generation& g, std::vector<std::string>& errors) const;
    // The files whose text on disk differs from the generated one (missing files included), and
    // world files on disk that no description gives.
    std::vector<std::string> Differences(const Generation& g) const;

    static constexpr const char* SourceFolder = "worlds/src";
    static constexpr const char* SharedMaterials = "worlds/src/Shared.materials.json";

private:
    std::string _content;
};

}  // namespace strata::worldgen
