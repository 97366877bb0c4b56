/*
 * Lists UI graphics in drawing order and finds which of them catch a press at a screen point.
 * Collect walks one canvas depth first, DrawOrder joins the walks of the screen-space canvases,
 * and both raycasts go through that list backwards so that the topmost graphic is tested first.
 * The list is built anew for each query, so no cached order has to follow changes in the scene.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace strata {

namespace {

void Collect(GameObject* object, bool isRoot, std::vector<Graphic*>& out) {
    if (!object->activeInHierarchy()) return;
    // The root is exempt, as it is a sort root itself and would otherwise end its own walk.
    if (!isRoot)
        if (auto* c = object->GetComponent<Canvas>())
            if (c->isSortRoot() || !c->enabled()) return;  // drawn on its own, or not at all
    for (const auto& owned : object->components())
        if (auto* g = dynamic_cast<Graphic*>(owned.get()); g && g->enabled() && !g->IsDestroyed()) out.push_back(g);
    for (Transform* child : object->transform.children()) Collect(child->gameObject(), false, out);
}

bool Clips(const GameObject& object) {
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (!c->enabled() || c->IsDestroyed()) continue;
        if (dynamic_cast<Mask*>(c) || dynamic_cast<RectMask2D*>(c)) return true;
    }
    return false;
}

}  // namespace

std::vector<Graphic*> UiRaycaster::CanvasGraphics(const Canvas& sortRoot) {
    std::vector<Graphic*> out;
    Collect(sortRoot.gameObject, true, out);
    return out;
}

std::vector<Graphic*> UiRaycaster::DrawOrder() {
    std::vector<Graphic*> out;
    if (!Engine::HasCurrent()) return out;
    for (Canvas* canvas : UiSystem::Current().SortedCanvases()) {
        if (!canvas->isScreenSpace()) continue;
        auto graphics = CanvasGraphics(*canvas);
        out.insert(out.end(), graphics.begin(), graphics.end());
    }
    return out;
}

bool UiRaycaster::Hits(const Graphic& graphic, Vector2 screen) {
    if (!graphic.raycastTarget || graphic.IsDestroyed() || !graphic.isActiveAndEnabled()) return false;
    if (!graphic.ContainsScreenPoint(screen)) return false;
    for (const Transform* t = graphic.transform; t; t = t->parent()) {
        const GameObject& object = *t->gameObject();
        if (!Clips(object)) continue;
        // The clip area is the rectangle of the object that carries the mask; without a
        // RectTransform nothing passes. The walk starts at the graphic's own object, so a graphic
        // beside a mask is tested against it too.
        auto* rt = object.GetComponent<RectTransform>();
        if (!rt || !rt->ContainsScreenPoint(screen)) return false;
    }
    return CanvasGroup::GroupsBlockRaycasts(graphic.gameObject);
}

std::vector<Graphic*> UiRaycaster::RaycastAll(Vector2 screen) {
    std::vector<Graphic*> hits;
    auto order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (Hits(**it, screen)) hits.push_back(*it);
    return hits;
}

Graphic* UiRaycaster::Raycast(Vector2 screen) {
    // Stops at the first hit, while RaycastAll tests the whole list.
    auto order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (Hits(**it, screen)) return *it;
    return nullptr;
}

}  // namespace strata
