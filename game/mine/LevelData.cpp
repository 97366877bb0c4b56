/*
 * Holds a world's settings and applies its stone colour and sky when MiningManager wakes.
 */
#include "game/mine/LevelData.h"

#include "engine/reflect/Reflect.h"

namespace strata {

void LevelData::UpdateMaterial() {
    // The colour is written into the material itself, so whatever shares that material changes
    // with it.
    if (cartStoneMaterial) cartStoneMaterial->color = stoneColors;
    // The skybox is a global render setting; a world without its own sky leaves the current one in
    // place.
    if (skyBoxMaterial) RenderSettings::skybox = skyBoxMaterial;
}

void LevelData::Reflect() {
    Registrar<LevelData>("LevelData")
        .Field("customMaterials", &LevelData::customMaterials)
        .Field("districtAbleStones", &LevelData::districtAbleStones)
        .Field("worker", &LevelData::worker)
        .Field("superWorker", &LevelData::superWorker)
        .Field("goldenTexture", &LevelData::goldenTexture)
        .Field("goldenColor", &LevelData::goldenColor)
        .Field("moveAbleStones", &LevelData::moveAbleStones)
        .Field("heliCopter", &LevelData::heliCopter)
        .Field("cartStoneMaterial", &LevelData::cartStoneMaterial)
        .Field("stoneColors", &LevelData::stoneColors)
        .Field("skyBoxMaterial", &LevelData::skyBoxMaterial)
        .Field("vipScale", &LevelData::vipScale)
        .Operation("UpdateMaterial", &LevelData::UpdateMaterial);
}

}  // namespace strata
