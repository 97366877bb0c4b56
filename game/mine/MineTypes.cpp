/*
 * Gathers the mine's component types in one place so that a single call to RegisterMineTypes
 * registers them all with the reflection system.
 */
#include "game/mine/MineTypes.h"

#include "game/mine/AxeScript.h"
#include "game/mine/CameraTouchScript.h"
#include "game/mine/CartScript.h"
#include "game/mine/ChunkScript.h"
#include "game/mine/DemoScript.h"
#include "game/mine/EffectDisable.h"
#include "game/mine/HeliCopter.h"
#include "game/mine/LayerCompleteMoment.h"
#include "game/mine/LayerPath.h"
#include "game/mine/LayerScript.h"
#include "game/mine/LevelCompleteTrigger.h"
#include "game/mine/LevelData.h"
#include "game/mine/MiningManager.h"
#include "game/mine/OffSetMover.h"
#include "game/mine/OuterStone.h"
#include "game/mine/ParticleManager.h"
#include "game/mine/RotorSpin.h"
#include "game/mine/StoneScript.h"
#include "game/mine/SuperWorker.h"
#include "game/mine/TapEffects.h"
#include "game/mine/VipManager.h"
#include "game/mine/VipObject.h"
#include "game/mine/VipPanel.h"
#include "game/mine/WorkerManager.h"
#include "game/mine/WorkerScript.h"

namespace strata {

// Each Reflect call hands the registrar a type name as a string together with that type's fields
// and operations; MiningManager, for example, registers as "MiningManager". A component added to
// the mine needs its header included above and its own line here, because nothing in this function
// finds types by itself. The list holds each type once.
void RegisterMineTypes() {
    LevelData::Reflect();
    LayerPath::Reflect();
    StoneScript::Reflect();
    ChunkScript::Reflect();
    LayerScript::Reflect();
    LevelCompleteTrigger::Reflect();
    LayerCompleteMoment::Reflect();
    MiningManager::Reflect();
    CartScript::Reflect();
    AxeScript::Reflect();
    WorkerScript::Reflect();
    WorkerManager::Reflect();
    ParticleManager::Reflect();
    OuterStone::Reflect();
    HeliCopter::Reflect();
    RotorSpin::Reflect();
    OffSetMover::Reflect();
    TapEffects::Reflect();
    EffectDisable::Reflect();
    DemoScript::Reflect();
    CameraTouchScript::Reflect();
    SuperWorker::Reflect();
    VipManager::Reflect();
    VipObject::Reflect();
    VipPanel::Reflect();
}

}  // namespace strata
