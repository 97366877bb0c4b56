#pragma once
// Fills the UI draw list from the engine's UI model: every drawn graphic of the screen-space
// canvases, bottom first (canvases by sorting order, later siblings over earlier ones), at its
// screen rectangle, with its draw colour (control tint and canvas-group fade included), its
// control's press scale, its fill and the clipping of the masks above it. It appends to the list
// in framebuffer pixels, y down, so the frame's uiScale is 1: the engine's canvases already scale.
//
// Sprites: a sprite that names an icon (the last part of a path, in any case: "coin",
// "Icons/Gem") draws that icon, tinted by the colour. Any other sprite draws a rounded box whose
// corners follow the name: "circle", "round" or "pill" round fully, "btn" or "button" like a
// button, anything else like a card. An image without a sprite is a plain rectangle, unless it
// belongs to a control (a button, a toggle): that one is drawn as a button. A control's box has
// a dark rim while the control takes presses; a disabled one has none and shows a small lock in
// its top right corner.
#include "render/UiDrawList.h"

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace strata {

class Graphic;
class Image;
struct Rect;
class Text;

class UiView {
public:
    using IconLookup = std::function<bool(std::string_view)>;

    // `isIcon` says whether the renderer has an icon of that name; by default, the icon art's names.
    explicit UiView(IconLookup isIcon = {});

    // Reads the current engine's UI. `screen` is the framebuffer size (the engine's Screen).
    void Fill(UiDrawList& out, glm::vec2 screen);

    // The icon a sprite draws, or empty when it draws a box.
    std::string IconFor(std::string_view sprite) const;
    // Corner radius in canvas units for a box sprite of that size.
    static float RadiusFor(std::string_view sprite, glm::vec2 size);

    // Screen pixels per unit of an element (its parents' scales included), from its own
    // rectangle and the one it covers on the screen.
    static float UnitOf(const Rect& local, const Rect& onScreen);
    // How a label's words are laid out when drawn at `unit` pixels per unit of the label: its
    // letter size (the largest when it shrinks to fit), wrapping, line spacing and alignment.
    // Whatever measures a label as the player sees it lays it out with this style.
    // At the player's text scale, the current engine's unless one is given: a label drawn larger
    // than laid out shrinks back to fit, never below its laid-out size.
    static TextStyle TextStyleOf(const Text& text, float unit);
    static TextStyle TextStyleOf(const Text& text, float unit, float textScale);

private:
    void AddImage(const Image& image, const UiRect& rect, glm::vec4 color, float unit, UiDrawList& out);
    void AddText(const Text& text, const UiRect& rect, glm::vec4 color, float unit, UiDrawList& out);

    IconLookup _isIcon;
    float _textScale = 1.0f;  // the player's text size, read once per fill
};

}  // namespace strata
