#include "game/ui/ScreenFit.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace strata {

namespace {
// Hosts lie at most this deep under the canvas (a panel, or a panel's own dimmed screen).
constexpr int kHostDepth = 2;

bool Fixed(const RectTransform& rt) { return rt.anchorMin() == rt.anchorMax(); }

// What a fixed-size child needs of its host, scaled about the host's middle: for one anchored
// in the middle, twice its farthest reach from there (a footer hung below a card counts).
Vector2 Extent(const RectTransform& rt) {
    const Vector2 size = rt.sizeDelta();
    if (rt.anchorMin() != Vector2(0.5f, 0.5f)) return size;
    const Vector2 low = rt.anchoredPosition() - rt.pivot() * size;
    const Vector2 high = low + size;
    return {2.0f * std::max(std::abs(low.x), std::abs(high.x)), 2.0f * std::max(std::abs(low.y), std::abs(high.y))};
}
}  // namespace

void ScreenFit::Awake() {
    _canvas = GetComponent<Canvas>();
    if (!_canvas) return;
    _authoredReference = _canvas->referenceResolution;
    _authoredMatch = _canvas->matchWidthOrHeight;
}

void ScreenFit::Update() {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (screen != _fittedFor) Refit();
}

bool ScreenFit::Covers(const RectTransform& rt) {
    return rt.anchorMin() == Vector2(0, 0) && rt.anchorMax() == Vector2(1, 1);
}

void ScreenFit::Refit() {
    if (!_canvas) return;
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    _fittedFor = screen;
    const bool portraitReference = _authoredReference.x < _authoredReference.y;
    _landscape = portraitReference && screen.y > 0 && screen.x / screen.y >= kTurnAspect;
    if (_landscape) {
        _canvas->referenceResolution = Vector2(_authoredReference.y, _authoredReference.x);
        _canvas->matchWidthOrHeight = 1.0f;  // the turned reference's height: the portrait width
    } else {
        _canvas->referenceResolution = _authoredReference;
        _canvas->matchWidthOrHeight = _authoredMatch;
    }
    _canvas->ApplyToTransform();
    PlaceSides();
    FitHosts(_canvas->size());
}

void ScreenFit::PlaceSides() {
    // Back as authored first, so a turn of the screen always starts from the authored layout.
    for (const Placement& p : _sides) {
        p.rt->SetAnchors(p.anchorMin, p.anchorMax);
        p.rt->SetPivot(p.pivot);
        p.rt->SetSizeDelta(p.sizeDelta);
        p.rt->SetAnchoredPosition(p.anchoredPosition);
    }
    _sides.clear();
    if (!_landscape) return;
    const float canvasWidth = _canvas->size().x;
    for (RectTransform* rt : sideInLandscape) {
        if (!rt) continue;
        // Its width on the portrait screen: stretched parts of the authored reference width.
        const float width = (rt->anchorMax().x - rt->anchorMin().x) * _authoredReference.x + rt->sizeDelta().x;
        // Only a screen twice as wide as the bar has a middle left free beside it (a phone held
        // sideways); on a tablet the bar stays below the mine, where there is room.
        if (canvasWidth < 2.0f * width) continue;
        _sides.push_back({rt, rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->anchoredPosition(), rt->sizeDelta()});
        rt->SetAnchors(Vector2(1.0f, rt->anchorMin().y), Vector2(1.0f, rt->anchorMax().y));
        rt->SetPivot(Vector2(1.0f, rt->pivot().y));
        rt->SetSizeDelta(Vector2(width, rt->sizeDelta().y));
        rt->SetAnchoredPosition(Vector2(0.0f, rt->anchoredPosition().y));
    }
}

float ScreenFit::FitScale(Vector2 card, Vector2 canvasSize) const {
    // What fits as authored stays as authored; only what would leave the screen is fitted.
    if (card.x <= canvasSize.x && card.y <= canvasSize.y) return 1.0f;
    float scale = 1.0f;
    if (card.x > 0) scale = std::min(scale, (canvasSize.x - 2 * margin) / card.x);
    if (card.y > 0) scale = std::min(scale, (canvasSize.y - 2 * margin) / card.y);
    return std::clamp(scale, 0.1f, 1.0f);
}

void ScreenFit::Apply(RectTransform& rt, float scale, bool host, Vector2 canvasSize) {
    auto found = std::find_if(_changed.begin(), _changed.end(), [&](const Authored& a) { return a.rt == &rt; });
    if (scale >= 1.0f) {
        if (found == _changed.end()) return;  // as authored: untouched
        rt.SetSizeDelta(found->sizeDelta);
        rt.transform->localScale = found->scale;
        _changed.erase(found);
        return;
    }
    if (found == _changed.end())
        found = _changed.insert(_changed.end(), {&rt, rt.sizeDelta(), rt.transform->localScale});
    const Vector3 authored = found->scale;
    rt.transform->localScale = Vector3(authored.x * scale, authored.y * scale, authored.z);
    // Covering (canvas + inset) once scaled: the rectangle grows by the inverse of the scale.
    if (host) rt.SetSizeDelta((canvasSize + found->sizeDelta) * (1.0f / scale) - canvasSize);
}

void ScreenFit::Shorten(RectTransform& card, float canvasHeight) {
    bool scrolls = false;
    for (Transform* part : card.transform->children())
        if (auto* rt = part->gameObject()->GetComponent<RectTransform>();
            rt && !Fixed(*rt) && part->gameObject()->GetComponent<ScrollRect>())
            scrolls = true;
    if (!scrolls) return;
    auto found = std::find_if(_shortened.begin(), _shortened.end(), [&](const Authored& a) { return a.rt == &card; });
    const Vector2 authored = found != _shortened.end() ? found->sizeDelta : card.sizeDelta();
    const float room = canvasHeight - 2 * margin;
    if (authored.y <= canvasHeight) {
        if (found == _shortened.end()) return;
        card.SetSizeDelta(authored);
        _shortened.erase(found);
        return;
    }
    if (found == _shortened.end()) _shortened.push_back({&card, authored, card.transform->localScale});
    card.SetSizeDelta(Vector2(authored.x, room));
}

void ScreenFit::FitHosts(Vector2 canvasSize) {
    struct Level {
        Transform* node;
        int depth;
    };
    // The canvas's own windows.
    for (Transform* child : transform->children())
        if (auto* rt = child->gameObject()->GetComponent<RectTransform>(); rt && Fixed(*rt)) {
            auto found = std::find_if(_changed.begin(), _changed.end(), [&](const Authored& a) { return a.rt == rt; });
            const Vector2 size = found != _changed.end() ? found->sizeDelta : rt->sizeDelta();
            Apply(*rt, FitScale(size, canvasSize), false, canvasSize);
        }
    std::vector<Level> open{{transform, 0}};
    while (!open.empty()) {
        Level here = open.back();
        open.pop_back();
        for (Transform* child : here.node->children()) {
            auto* host = child->gameObject()->GetComponent<RectTransform>();
            if (!host || !Covers(*host)) continue;
            // The largest card decides: every card of a host keeps its place beside the others.
            Vector2 card(0, 0);
            for (Transform* part : child->children())
                if (auto* rt = part->gameObject()->GetComponent<RectTransform>(); rt && Fixed(*rt)) {
                    Shorten(*rt, canvasSize.y);
                    const Vector2 extent = Extent(*rt);
                    card.x = std::max(card.x, extent.x);
                    card.y = std::max(card.y, extent.y);
                }
            Apply(*host, FitScale(card, canvasSize), true, canvasSize);
            if (here.depth + 1 < kHostDepth) open.push_back({child, here.depth + 1});
        }
    }
}

void ScreenFit::Reflect() {
    Registrar<ScreenFit>("ScreenFit")
        .Field("sideInLandscape", &ScreenFit::sideInLandscape)
        .Field("margin", &ScreenFit::margin)
        .Property<bool>("isLandscape", [](const ScreenFit& f) { return f.isLandscape(); })
        .Operation("Refit", &ScreenFit::Refit);
}

}  // namespace strata
