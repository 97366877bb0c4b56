#include "engine/ui/UiSystem.h"

#include "engine/input/Screen.h"
#include "engine/log/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace strata {

void UiSystem::SetTextScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.5f || scale > 3.0f) {
        Debug::LogWarning("Text scale " + std::to_string(scale) + " is outside 0.5 to 3; keeping " +
                          std::to_string(_textScale));
        return;
    }
    _textScale = scale;
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // Adding a canvas again gives it a new, higher order number, so it goes above others of equal
    // sortingOrder and is not listed twice.
    RemoveCanvas(canvas);
    RectTransform::InvalidateLayout();
    _canvases.push_back({canvas, _nextOrder++});
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    RectTransform::InvalidateLayout();
    std::erase_if(_canvases, [canvas](const Entry& e) { return e.canvas == canvas; });
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Entry> roots;
    for (const Entry& e : _canvases)
        if (e.canvas->isSortRoot()) roots.push_back(e);
    std::stable_sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.order < b.order;
    });
    std::vector<Canvas*> out;
    out.reserve(roots.size());
    for (const Entry& e : roots) out.push_back(e.canvas);
    return out;
}

void UiSystem::RefreshLayout() {
    // Positions moved through a transform are read lazily (RectTransform::anchoredPosition), so
    // only a change of sizes, anchors, parents or screen needs the transforms placed again.
    auto key = [this] {
        Vector2 sizes{0, 0};
        for (Entry& e : _canvases) {
            e.seen = SettingsOf(*e.canvas);
            if (e.canvas->isRootCanvas()) sizes += e.canvas->size();
        }
        return LayoutKey{RectTransform::LayoutStamp(), Transform::HierarchyVersion(), Screen::width(), Screen::height(),
                         sizes};
    };
    // The canvases' sizes follow from the screen, their settings and which of them are roots;
    // which are roots changes only with the stamp, the hierarchy or a canvas made or destroyed
    // (also one that never woke). While none of that changed, the sizes are the ones last seen,
    // and working them out again every frame is skipped.
    const bool sameSettings =
        std::all_of(_canvases.begin(), _canvases.end(), [](const Entry& e) { return e.seen == SettingsOf(*e.canvas); });
    const bool sameStructure = _seenStructure == RectTransform::StructureStamp();
    if (sameSettings && sameStructure && _lastLayout.stamp == RectTransform::LayoutStamp() &&
        _lastLayout.hierarchy == Transform::HierarchyVersion() && _lastLayout.width == Screen::width() &&
        _lastLayout.height == Screen::height())
        return;
    _seenStructure = RectTransform::StructureStamp();
    const LayoutKey now = key();
    if (now == _lastLayout) return;
    // Objects moved between parents, most often in the world rather than the UI, and nothing else
    // changed: only the elements that moved are placed again.
    LayoutKey sameHierarchy = now;
    sameHierarchy.hierarchy = _lastLayout.hierarchy;
    const bool onlyMoves = sameSettings && sameStructure && sameHierarchy == _lastLayout;
    std::vector<Canvas*> roots;
    for (const Entry& e : _canvases)
        if (e.canvas->isRootCanvas()) roots.push_back(e.canvas);
    for (Canvas* canvas : roots) {
        canvas->ApplyToTransform();
        if (auto* rt = canvas->gameObject->GetComponent<RectTransform>()) {
            if (onlyMoves) rt->SyncMovedTree();
            else rt->SyncTree();
            continue;
        }
        if (onlyMoves) RectTransform::SyncMovedUnder(canvas->transform);
        else RectTransform::SyncUnder(canvas->transform);
    }
    _lastLayout = key();
}

UiSystem::Entry::Settings UiSystem::SettingsOf(const Canvas& canvas) {
    return {static_cast<int>(canvas.renderMode), canvas.referenceResolution, canvas.matchWidthOrHeight};
}

std::uint64_t UiSystem::Watch(GameObject* object) {
    if (!object) return 0;
    _watched[object->instanceId()] = object;
    return object->instanceId();
}

GameObject* UiSystem::Watched(std::uint64_t id) const {
    auto it = _watched.find(id);
    return it == _watched.end() ? nullptr : it->second;
}

void UiSystem::OnObjectDestroyed(GameObject& object) { _watched.erase(object.instanceId()); }

void UiSystem::OnComponentDestroyed(Component& component) {
    if (auto* canvas = dynamic_cast<Canvas*>(&component)) RemoveCanvas(canvas);
    if (EventSystem::current) EventSystem::current->Forget(&component);
}

}  // namespace strata
