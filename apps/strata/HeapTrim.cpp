/*
 * Counts frames down from 30 whenever the scene pointer changes, trims once, then rests at -1
 * until the next change.
 */
#include "apps/strata/HeapTrim.h"

#include <malloc.h>

namespace strata {

void HeapTrim::AfterFrame(const Scene* activeScene) {
    if (activeScene != _scene) {
        _scene = activeScene;
        _countdown = kSettleFrames;
    }
    if (_countdown < 0 || _countdown-- > 0) return;
    malloc_trim(0);
    ++_trims;
}

}  // namespace strata
