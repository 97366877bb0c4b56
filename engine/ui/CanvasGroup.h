#pragma once
// Settings for a whole branch of the UI at once: its transparency (panels fade with it),
// whether its controls accept presses, and whether it catches presses at all.
#include "engine/core/Component.h"

namespace strata {

class GameObject;

class CanvasGroup final : public Component {
public:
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
};

}  // namespace strata
