#pragma once
// The configuration of one world: its templates, golden look, cart stone colour and sky.
// A component on the world's data object; read-only while playing.
#include "engine/core/Component.h"
#include "engine/graphics/Graphics.h"
#include "game/mine/CustomMaterial.h"

#include <string>
#include <vector>

namespace strata {

class LevelData : public Component {
public:
    std::vector<CustomMaterial> customMaterials;  // recoloured by the golden effect
    std::vector<std::string> districtAbleStones;  // breakable model prefabs; a stone's id picks one
    std::string worker;                           // miner prefab
    std::string superWorker;                      // super miner prefab
    std::string goldenTexture;
    Color goldenColor{1.0f, 0.8f, 0.2f, 1.0f};
    std::string moveAbleStones;  // chute stone prefab
    std::string heliCopter;      // helicopter prefab
    Material* cartStoneMaterial = nullptr;
    Color stoneColors = Color::White();
    Material* skyBoxMaterial = nullptr;  // may be absent
    float vipScale = 1.0f;

    // Cart stones take the world's stone colour; the world's sky replaces the scene's.
    void UpdateMaterial();

    static void Reflect();
};

}  // namespace strata
