/*
 * Turns the engine's UI graphics into draw-list commands, in the order the raycaster gives them.
 * For each graphic, Fill works out a colour, a screen rectangle, a clip and a unit, the number of
 * screen pixels per canvas unit, then hands them to AddImage or AddText. Sizes are chosen in
 * canvas units and multiplied by that unit at the end, so corners, rims, shadows and text grow
 * with the canvas. Sprites are not loaded: the sprite's name picks either a known icon or the look
 * of a rounded box.
 */
#include "render/scene/UiView.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"
#include "render/IconArt.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace strata {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char may hold, hence the cast
    // through unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view LastSegment(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

constexpr float kRimWidth = 5.0f;   // canvas units
constexpr float kLockSize = 52.0f;  // canvas units, at most
const glm::vec4 kLockColor{0.23f, 0.2f, 0.18f, 1.0f};

bool Has(std::string_view s, std::string_view word) { return s.find(word) != std::string_view::npos; }

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Screen rectangles have their origin at the bottom left; the draw list's at the top left.
UiRect FromScreen(const Rect& r, float screenHeight) {
    // The rectangle's top edge becomes its y: on a screen 1080 high, y 100 with height 50 gives
    // 1080 - 150 = 930.
    return {r.x, screenHeight - (r.y + r.height), r.width, r.height};
}

// Exact comparison is enough here: two clips that differ by a rounding error just cost one more
// pop and push.
bool SameRect(const UiRect& a, const UiRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

UiFill FillOf(const Image& image) {
    if (image.type != ImageType::Filled) return UiFill::None;
    switch (image.fillMethod) {
        case FillMethod::Horizontal: return UiFill::Horizontal;
        case FillMethod::Vertical: return UiFill::Vertical;
        default: return UiFill::Radial;
    }
}

void Align(TextAnchor anchor, TextStyle& style) {
    // Relies on the anchor values running left, centre, right within top, then middle, then
    // bottom. Value 5 gives 5 % 3 = 2, right, and 5 / 3 = 1, middle.
    const int i = static_cast<int>(anchor);
    style.align = i % 3 == 0 ? TextAlign::Left : i % 3 == 1 ? TextAlign::Center : TextAlign::Right;
    style.valign = i / 3 == 0 ? TextVAlign::Top : i / 3 == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
}

}  // namespace

// An empty lookup is replaced by a search of the built-in icon names, so IconFor can call it
// without a check.
UiView::UiView(IconLookup isIcon) : _isIcon(std::move(isIcon)) {
    if (!_isIcon) {
        _isIcon = [](std::string_view name) {
            const auto& names = IconArt::Names();
            return std::find(names.begin(), names.end(), name) != names.end();
        };
    }
}

std::string UiView::IconFor(std::string_view sprite) const {
    if (sprite.empty()) return {};
    std::string name = Lower(LastSegment(sprite));
    // The full name goes first, so an icon whose own name starts with a prefix is still found.
    // Otherwise "UI/Icon_Coin" becomes "icon_coin", then "coin", and the result is empty if no
    // form is known.
    if (_isIcon(name)) return name;
    for (std::string_view prefix : {"icon_", "icon", "ic_"}) {
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            std::string rest = name.substr(prefix.size());
            if (_isIcon(rest)) return rest;
        }
    }
    return {};
}

// Takes and returns canvas units. The tests run in order, so "btn_round" counts as round and gets
// half the short side. A 300 by 100 button gets 30; at 300 by 200 the share would be 60 and the
// cap holds it at 36.
float UiView::RadiusFor(std::string_view sprite, glm::vec2 size) {
    const std::string name = Lower(LastSegment(sprite));
    const float shortSide = std::max(0.0f, std::min(size.x, size.y));
    if (name.empty()) return 0.0f;
    if (Has(name, "circle") || Has(name, "round") || Has(name, "pill")) return shortSide * 0.5f;
    if (Has(name, "btn") || Has(name, "button")) return std::min(shortSide * 0.3f, 36.0f);
    return std::min(shortSide * 0.25f, 44.0f);
}

// Height decides and width is used just when the local height is zero; with neither, the unit is
// 1. A local height of 40 shown 80 high gives 2.
float UiView::UnitOf(const Rect& local, const Rect& onScreen) {
    return local.height > 0.0f  ? onScreen.height / local.height
           : local.width > 0.0f ? onScreen.width / local.width
                                : 1.0f;
}

TextStyle UiView::TextStyleOf(const Text& text, float unit) {
    return TextStyleOf(text, unit, UiSystem::Current().textScale());
}

TextStyle UiView::TextStyleOf(const Text& text, float unit, float textScale) {
    TextStyle style;
    // The layout size already takes the player's text scale into account; the unit then brings it
    // to screen pixels, as it does for the shrinking floor.
    style.size = text.LayoutSize(textScale) * unit;
    Align(text.alignment, style);
    style.wrap = true;
    style.shrinkToFit = text.ShrinksToFit(textScale);
    style.fitFloor = text.SmallestSize() * unit;
    style.lineSpacing = text.lineSpacing > 0.0f ? text.lineSpacing : 1.0f;
    return style;
}

void UiView::Fill(UiDrawList& out, glm::vec2 screen) {
    std::optional<UiRect> clip;
    // Read once per fill and used for each text, so all of them share one scale within a frame.
    _textScale = UiSystem::Current().textScale();
    for (const Graphic* graphic : UiRaycaster::DrawOrder()) {
        if (!graphic || !graphic->IsDrawn()) continue;
        const RectTransform* rt = graphic->rectTransform();
        if (!rt) continue;
        const glm::vec4 color = ToVec(graphic->DrawColor());
        if (color.a <= 0.002f) continue;
        const Rect local = rt->rect();
        Rect onScreen = rt->screenRect();
        if (onScreen.width <= 0.0f || onScreen.height <= 0.0f) continue;

        float unit = UnitOf(local, onScreen);
        const float pressScale = graphic->DrawScale();
        if (pressScale != 1.0f) {
            // Scales about the centre, so a pressed graphic stays in place: a width of 200 at 0.9
            // becomes 180, with 10 off each side. The unit is scaled too, or text and corners
            // would keep their full size.
            const Vector2 centre = onScreen.center(), half = onScreen.size() * (0.5f * pressScale);
            onScreen = Rect::MinMax(centre - half, centre + half);
            unit *= pressScale;
        }

        std::optional<UiRect> want;
        if (auto c = graphic->ClipRect()) want = FromScreen(*c, screen.y);
        if (want && want->Empty()) continue;  // masked away entirely
        // At most one clip is open at a time. Neighbours with the same clip share it; a different
        // one, or none, closes it first, and the pop after the loop balances the last push.
        if (clip && (!want || !SameRect(*clip, *want))) {
            out.PopClip();
            clip.reset();
        }
        if (want && !clip) {
            out.PushClip(*want);
            clip = want;
        }

        const UiRect rect = FromScreen(onScreen, screen.y);
        if (const auto* image = dynamic_cast<const Image*>(graphic)) AddImage(*image, rect, color, unit, out);
        else if (const auto* text = dynamic_cast<const Text*>(graphic)) AddText(*text, rect, color, unit, out);
    }
    if (clip) out.PopClip();
}

void UiView::AddImage(const Image& image, const UiRect& rect, glm::vec4 color, float unit, UiDrawList& out) {
    const UiFill fill = FillOf(image);
    const float amount = fill == UiFill::None ? 1.0f : image.fillAmount();
    // An empty filled image would draw nothing, so it is left out along with its shadow and lock.
    if (fill != UiFill::None && amount <= 0.0f) return;

    const std::string icon = IconFor(image.sprite);
    if (!icon.empty()) {
        UiImage& drawn = out.Image(rect, icon, color);
        drawn.fill = fill;
        drawn.fillAmount = amount;
        drawn.preserveAspect = true;  // the icon art is square
        return;
    }
    // A control without a sprite of its own still looks like a button.
    const Selectable* selectable = image.gameObject->GetComponent<Selectable>();
    const bool control = selectable != nullptr;
    const std::string_view look =
        image.sprite.empty() && control ? std::string_view("button") : std::string_view(image.sprite);
    // Back to canvas units for the radius rule. The floor avoids dividing by zero when a press
    // scale of 0 makes the unit 0.
    const glm::vec2 size = rect.Size() / std::max(unit, 1e-4f);
    UiRoundedRect& box = out.Rect(rect, color, RadiusFor(look, size) * unit);
    box.fill = fill;
    box.fillAmount = amount;
    // A plain image with neither sprite nor control stays a flat, square-cornered box.
    if (look.empty()) return;
    // Pressable boxes are lit from above and stand off the screen; cards throw a wider shadow.
    box.colorBottom = glm::vec4(glm::vec3(color) * (control ? 0.82f : 0.94f), color.a);
    box.shadow.blur = (control ? 10.0f : 26.0f) * unit;
    box.shadow.offset = {0.0f, (control ? 6.0f : 10.0f) * unit};
    box.shadow.color = {0.0f, 0.0f, 0.0f, (control ? 0.3f : 0.28f) * color.a};
    if (!control) return;
    // A control that takes presses wears a dark rim; a disabled one has none and a lock in its
    // corner instead. The shapes, not the tint, tell them apart to a player who does not see
    // colours well (and on a greyscale screen).
    if (selectable->IsInteractable()) {
        // At least one pixel, so the rim that marks a usable control survives on a small canvas.
        box.borderWidth = std::max(1.0f, kRimWidth * unit);
        box.borderColor = glm::vec4(glm::vec3(color) * 0.45f, color.a);
        return;
    }
    // A 200 by 100 control gets a lock of 0.3 * 100 = 30 canvas units, set in by 15 from the top
    // and right edges. Its alpha follows the control's, so both fade together.
    const float side = std::min(kLockSize, 0.3f * std::min(size.x, size.y)) * unit;
    const float inset = 0.5f * side;
    out.Image({rect.x + rect.width - side - inset, rect.y + inset, side, side}, "lock",
              kLockColor * glm::vec4(1, 1, 1, color.a));
}

void UiView::AddText(const Text& text, const UiRect& rect, glm::vec4 color, float unit, UiDrawList& out) {
    if (text.text.empty()) return;
    const TextStyle style = TextStyleOf(text, unit, _textScale);
    UiText& drawn = out.Text(text.text, rect, style.size, color);
    drawn.style = style;
    if (text.outline) {
        drawn.outlineWidth = std::max(1.0f, 3.0f * unit);
        // Carries the graphic's alpha, so the outline fades with the letters instead of outlasting
        // them.
        drawn.outlineColor =
            glm::vec4(text.outlineColor.r, text.outlineColor.g, text.outlineColor.b, text.outlineColor.a * color.a);
    }
}

}  // namespace strata
