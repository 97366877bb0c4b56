#pragma once
// What the generator reads from the content the world uses: the miner's working animation and
// hits per load (for the pacing estimate), where the miner's axe reaches (for the completion
// volumes and outer stones) and how big each breakable model is (for the intact stones).
#include <glm/vec3.hpp>

#include "tools/worldgen/PacingTuning.h"

#include <map>
#include <string>
#include <vector>

namespace strata::worldgen {

struct ModelBounds {
    glm::dvec3 min{0, 0, 0};
    glm::dvec3 max{0, 0, 0};
};

struct ContentInfo {
    double workClip = 1.0;
    double axeDownTime = 0.45;
    double axeUpTime = 0.7;
    int maxHits = 3;
    glm::dvec3 axeCentre{0.25, 0.925, 0.667};  // the axe's collider in the miner's frame
    double axeRadius = 0.35;
    std::map<std::string, ModelBounds> models;

    // Reads `contentDir`; faults go to `errors` (a model that cannot be read), guesses that had
    // to fall back to a default go to `notes`.
    static ContentInfo Read(const std::string& contentDir, const std::vector<std::string>& modelNames,
                            std::vector<std::string>& errors, std::vector<std::string>& notes);
    // The economy the game ships, over the code's defaults: the tuned values that its local remote
    // configuration serves (remote-config.json) and the economy's values in the gameplay scene.
    static PacingTuning ShippedTuning(const std::string& contentDir, std::vector<std::string>& notes);
};

// Rotates a vector by Euler degrees applied z first, then x, then y (the engine's order).
glm::dvec3 RotateEuler(const glm::dvec3& v, const glm::dvec3& eulerDegrees);

}  // namespace strata::worldgen
