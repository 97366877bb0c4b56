#pragma once
// Settings for a whole branch of the UI at once: its transparency (panels fade with it),
// whether its controls accept presses, and whether it catches presses at all.
#include "engine/core/Component.h"

namespace strata {

class GameObject;

class CanvasGroup final : public Component {
public:
    CanvasGroup() { ++s_live; }
    ~CanvasGroup() override { --s_live; }
    CanvasGroup(const CanvasGroup&) = delete;
    CanvasGroup& operator=(const CanvasGroup&) = delete;

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups further up no longer apply below this one.
    bool ignoreParentGroups = false;

    // Over every enabled group on the object and above it, up to one that ignores its parents.
    static float GroupAlpha(const GameObject* object);
    static bool GroupsAllowInteraction(const GameObject* object);
    static bool GroupsBlockRaycasts(const GameObject* object);

    static void Reflect();

private:
    // Every control asks every frame, and most screens have no group at all: with none alive
    // there is nothing to walk up to.
    static inline int s_live = 0;
    // Visits the enabled groups from the object upwards until one ignores its parents.
    template <class F>
    static void ForEachGroup(const GameObject* object, F visit);
};

}  // namespace strata
