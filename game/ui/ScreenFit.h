#pragma once
// Keeps a screen's UI readable whichever way the device is held. The screens are authored on a
// portrait reference (1080 x 1920); on a landscape screen (a phone turned, a tablet, a wide
// desktop window) the canvas lays them out on that reference turned, as tall as the portrait
// one is wide, instead of shrinking the whole portrait column into the screen's height: the
// words keep their size and the mine fills the width. Cards that are then taller (or wider)
// than the canvas are scaled down, never up, to fit with a margin, so every control stays on
// screen; a card that holds a scrolling list is made shorter instead. Put it on a root canvas.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace strata {

class Canvas;
class RectTransform;

class ScreenFit : public Component {
public:
    // Bars that move to the right edge on a screen at least twice as wide as they are (a phone
    // held sideways), keeping their height and their width on the portrait screen, so the mine
    // in the middle is not covered.
    std::vector<RectTransform*> sideInLandscape;
    float margin = 60.0f;  // canvas units kept free around a fitted card (its close control stands out)

    bool isLandscape() const { return _landscape; }
    // Screen width over height at or above which the reference is turned.
    static constexpr float kTurnAspect = 1.0f;

    void Awake() override;
    void Update() override;

    // Lays the canvas out for the screen as it is now (done by itself when the screen changes).
    void Refit();

    static void Reflect();

private:
    // A card host: an element that covers the whole canvas (a panel's dimmed screen); its
    // fixed-size children are the cards. It is scaled so the largest card fits, and grown by the
    // inverse so that it still covers the canvas. The canvas's own fixed-size children (a
    // dialog's windows) are scaled themselves.
    void FitHosts(Vector2 canvasSize);
    float FitScale(Vector2 card, Vector2 canvasSize) const;
    static bool Covers(const RectTransform& rt);
    // Scale 1 gives an element back as it was authored.
    void Apply(RectTransform& rt, float scale, bool host, Vector2 canvasSize);

    struct Authored {
        RectTransform* rt;
        Vector2 sizeDelta;
        Vector3 scale;
    };
    std::vector<Authored> _changed;
    // Cards that scroll give up height rather than size: their list shows fewer rows.
    void Shorten(RectTransform& card, float canvasHeight);
    std::vector<Authored> _shortened;
    void PlaceSides();
    struct Placement {
        RectTransform* rt;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    std::vector<Placement> _sides;  // as authored, while moved

    Canvas* _canvas = nullptr;
    Vector2 _authoredReference{1080, 1920};
    float _authoredMatch = 0.0f;
    Vector2 _fittedFor{-1, -1};  // the screen size the layout was made for
    bool _landscape = false;
};

}  // namespace strata
