/*
 * Lays a label out as it would be drawn and puts into words why it overflows. The constructor
 * loads the font, so ready() must hold before Overflow's answers mean anything. Answers are kept
 * for the life of the object, keyed by text, style and box size.
 */
#include "TextFit.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/Font.h"
#include "render/TextLayout.h"
#include "render/scene/UiView.h"

#include <fmt/format.h>

namespace strata::play {
namespace {

constexpr float kSlack = 1.0f;  // pixels: rounding of the layout, not an overflow

}  // namespace

TextFit::TextFit() : _font(std::make_unique<Font>()) {
    _font->LoadFile(STRATA_SOURCE_DIR "/content/fonts/Comfortaa-Bold.ttf");
}

TextFit::~TextFit() = default;

bool TextFit::ready() const { return _font->Loaded(); }

std::string TextFit::Overflow(const Text& text) {
    // An alpha of 0.002 or less counts as not drawn.
    if (text.text.empty() || !text.IsDrawn() || text.DrawColor().a <= 0.002f) return {};
    const RectTransform* rt = text.rectTransform();
    if (!rt) return {};
    const Rect local = rt->rect();
    const Rect box = rt->screenRect();
    if (box.width <= 0 || box.height <= 0 || local.height <= 0) return {};
    // The words are laid out as the renderer lays them out, at the renderer's scale and the
    // player's text size.
    const float unit = UiView::UnitOf(local, box);
    const TextStyle style = UiView::TextStyleOf(text, unit);
    const float smallest = style.fitFloor;

    // The key holds the size of the box but not its position, so a label that only moves reuses
    // its answer.
    const std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}", text.text, style.size, smallest, style.shrinkToFit,
                                        box.width, box.height, style.lineSpacing);
    if (auto it = _seen.find(key); it != _seen.end()) return it->second;

    const UiRect drawBox{0, 0, box.width, box.height};
    const TextBlock block = TextLayout::Layout(*_font, text.text, drawBox, style);
    std::string why;
    // With a floor of 12 px, letters at 11.995 px pass on the tolerance and 11.9 px are reported.
    if (block.appliedSize + 0.01f < smallest)
        why = fmt::format("needs {:.1f} px letters to fit, below its smallest {:.1f} px", block.appliedSize, smallest);
    else if (block.size.x > box.width + kSlack || block.size.y > box.height + kSlack)
        why = fmt::format("{:.0f} x {:.0f} px of words ({} lines at {:.1f} px) in a {:.0f} x {:.0f} px box",
                          block.size.x, block.size.y, block.lineCount, block.appliedSize, box.width, box.height);
    // Labels that fit are remembered too, so they are laid out once.
    return _seen[key] = why;
}

}  // namespace strata::play
