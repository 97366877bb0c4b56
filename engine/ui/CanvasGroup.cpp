#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>

namespace strata {

template <class F>
void CanvasGroup::ForEachGroup(const GameObject* object, F visit) {
    if (s_live == 0) return;
    for (const Transform* t = object ? &object->transform : nullptr; t; t = t->parent()) {
        bool stop = false;
        // Every interactable control asks this every frame: walk the components in place.
        for (const auto& c : t->gameObject()->components()) {
            const CanvasGroup* g = ComponentAs<const CanvasGroup>(c.get());
            if (!g || !g->enabled() || g->IsDestroyed()) continue;
            visit(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

float CanvasGroup::GroupAlpha(const GameObject* object) {
    float a = 1.0f;
    // Two nested groups at 0.5 give 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

void CanvasGroup::Reflect() {
    Registrar<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace strata
