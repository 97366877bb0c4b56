/*
 * Turns the commands of a draw list into the vertices, indices and batches of one mesh. Append
 * walks the commands in order and hands shapes to the Add methods, which scale them to framebuffer
 * pixels and write them through Quad. Quad counts its indices in the last batch, so StartBatch has
 * to run before it. A batch carries a single scissor, which is why each change of the clip stack
 * in _clips starts a new one. Later quads lie over earlier ones, so shadows are written before
 * what casts them.
 */
#include "render/UiTessellator.h"

#include "engine/log/Debug.h"
#include "render/UiGeometry.h"

#include <algorithm>

namespace strata {
namespace {

// Adding a half before the truncating casts rounds to the nearest step: 0.5 becomes 128. The clamp
// comes first because 1.2 would reach 306, which does not fit a byte.
glm::u8vec4 Pack(glm::vec4 c) {
    const glm::vec4 v = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f)) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(v.x), static_cast<std::uint8_t>(v.y), static_cast<std::uint8_t>(v.z),
            static_cast<std::uint8_t>(v.w)};
}

struct Corner {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// One quad; `centre` anchors the local coordinates the shader measures shapes in.
void Quad(UiMesh& out, const UiRect& quad, glm::vec2 uv0, glm::vec2 uv1, glm::vec2 centre, glm::vec4 colorTop,
          glm::vec4 colorBottom, float gradientTop, float gradientHeight, glm::u8vec4 extra, glm::vec4 shape,
          glm::vec4 params) {
    // An empty quad leaves the batch's index count alone, so a batch of nothing but empty quads
    // can still be dropped.
    if (quad.Empty()) return;
    // Indices count from the start of the mesh, not of the batch: with 8 vertices present the quad
    // writes 8, 9, 10, 8, 10, 11.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    const glm::vec2 corners[4] = {
        {quad.x, quad.y}, {quad.Right(), quad.y}, {quad.Right(), quad.Bottom()}, {quad.x, quad.Bottom()}};
    const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    for (int i = 0; i < 4; ++i) {
        UiVertex v;
        v.position = corners[i];
        v.uv = uvs[i];
        v.local = corners[i] - centre;
        // The gradient runs over the given top and height, not over the quad. For a box at 100
        // with height 50, a quad cut to start at 125 begins at t = 0.5, and corners in the margin
        // outside the box clamp to the end colours. A height of 0 gives the top colour instead of
        // a division by zero.
        const float t =
            gradientHeight > 0 ? std::clamp((corners[i].y - gradientTop) / gradientHeight, 0.0f, 1.0f) : 0.0f;
        v.color = Pack(glm::mix(colorTop, colorBottom, t));
        v.extra = extra;
        v.shape = shape;
        v.params = params;
        out.vertices.push_back(v);
    }
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    out.batches.back().indexCount += 6;
}

// The sub-rectangle of uv space matching a part of the full quad.
void SubUv(const UiRect& full, const UiRect& part, glm::vec2& uv0, glm::vec2& uv1) {
    // Maps by proportion: with uv 0.2 to 0.6 across 100 pixels, a part covering the first 25 ends
    // at 0.3. The full rectangle must not be empty, since its size is the divisor.
    const glm::vec2 span = uv1 - uv0;
    const glm::vec2 a = uv0 + span * (part.Min() - full.Min()) / full.Size();
    const glm::vec2 b = uv0 + span * (part.Max() - full.Min()) / full.Size();
    // Written only now, because the second corner is also measured from the old uv0.
    uv0 = a;
    uv1 = b;
}

}  // namespace

void UiTessellator::StartBatch(UiMesh& out) {
    // A push followed directly by a pop leaves a batch without indices; it is replaced here rather
    // than kept as an empty draw.
    if (!out.batches.empty() && out.batches.back().indexCount == 0) out.batches.pop_back();
    UiBatch batch;
    batch.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    batch.clipped = !_clips.empty();
    if (batch.clipped) batch.scissor = _clips.back();
    out.batches.push_back(batch);
}

void UiTessellator::Append(const UiDrawList& list, float scale, UiMesh& out) {
    _clips.clear();
    // The mesh may already end in a batch from another list, with that list's scissor, so this
    // list opens its own.
    StartBatch(out);
    for (const UiCommand& command : list.commands) {
        if (const auto* box = std::get_if<UiRoundedRect>(&command)) {
            AddBox(*box, scale, out);
        } else if (const auto* image = std::get_if<UiImage>(&command)) {
            AddImage(*image, scale, out);
        } else if (const auto* text = std::get_if<UiText>(&command)) {
            AddText(*text, scale, out);
        } else if (const auto* push = std::get_if<UiPushClip>(&command)) {
            const UiRect r = push->rect.Scaled(scale);
            // Each entry is already cut by those outside it, so the top alone is the whole clip:
            // 50..150 inside 0..100 is stored as 50..100.
            _clips.push_back(_clips.empty() ? r : _clips.back().Intersect(r));
            StartBatch(out);
        } else if (std::holds_alternative<UiPopClip>(command)) {
            if (_clips.empty()) {
                Debug::LogWarning("UI: clip popped without a matching push");
                continue;
            }
            _clips.pop_back();
            StartBatch(out);
        }
    }
    if (!out.batches.empty() && out.batches.back().indexCount == 0) out.batches.pop_back();
}

void UiTessellator::AddShadow(const UiRect& rect, float radius, const UiShadow& shadow, float scale, UiMesh& out) {
    if (!shadow.Visible()) return;
    const float blur = shadow.blur * scale, spread = shadow.spread * scale;
    // The negative inset grows the shape by the spread, and the corner radius below grows with it.
    const UiRect shaped = rect.Inset(-spread);
    const glm::vec2 offset = shadow.offset * scale;
    const UiRect quad = UiGeometry::ShadowQuad(rect, offset, spread, blur);
    const glm::vec2 centre = shaped.Centre() + offset;
    // Local coordinates start at the shadow's own centre, offset included. The blur is at least 1
    // pixel, so a shadow with no blur still gets a soft edge of that width.
    Quad(out, quad, {}, {}, centre, shadow.color, shadow.color, 0, 0, {},
         {shaped.width * 0.5f, shaped.height * 0.5f, radius + spread, 0},
         {static_cast<float>(UiMode::Shadow), std::max(blur, 1.0f), 1, 0});
}

void UiTessellator::AddBox(const UiRoundedRect& box, float scale, UiMesh& out) {
    const UiRect rect = box.rect.Scaled(scale);
    if (rect.Empty()) return;
    const float radius = UiGeometry::ClampRadius(rect, box.radius * scale);
    // Comes before the fill test, so a box filled to 0 still casts the shadow of its full shape.
    AddShadow(rect, radius, box.shadow, scale, out);
    if (box.fill != UiFill::None && box.fillAmount <= 0) return;
    UiRect quad = UiGeometry::BoxQuad(rect);
    if (box.fill == UiFill::Horizontal || box.fill == UiFill::Vertical) {
        const UiRect part = UiGeometry::FillPart(rect, box.fill == UiFill::Vertical, box.fillAmount);
        // Only the open side of the cut keeps the anti-aliasing margin.
        if (box.fill == UiFill::Horizontal && box.fillAmount < 1) quad.width = part.Right() - quad.x;
        if (box.fill == UiFill::Vertical && box.fillAmount < 1) {
            // The height is taken before y moves, because the bottom edge depends on y: a quad
            // from 99 to 151 cut at 125 becomes 26 high.
            quad.height = quad.Bottom() - part.y;
            quad.y = part.y;
        }
    }
    const bool radial = box.fill == UiFill::Radial;
    // Shape and centre stay those of the whole box even when the quad is cut, so a partly filled
    // bar keeps the full box's corners. A radial fill keeps the whole quad and passes its fraction
    // in params instead.
    Quad(out, quad, {}, {}, rect.Centre(), box.color, box.colorBottom.value_or(box.color), rect.y, rect.height,
         Pack(box.borderColor), {rect.width * 0.5f, rect.height * 0.5f, radius, box.borderWidth * scale},
         {static_cast<float>(UiMode::Box), 1, radial ? box.fillAmount : 1.0f, radial ? 1.0f : 0.0f});
}

void UiTessellator::AddImage(const UiImage& image, float scale, UiMesh& out) {
    UiRect rect = image.rect.Scaled(scale);
    if (rect.Empty()) return;
    if (image.icon.empty()) {
        // AddBox scales by itself, so it gets the unscaled image.rect; passing rect would scale
        // twice.
        UiRoundedRect plain;
        plain.rect = image.rect;
        plain.color = image.color;
        plain.fill = image.fill;
        plain.fillAmount = image.fillAmount;
        plain.shadow = image.shadow;
        AddBox(plain, scale, out);
        return;
    }
    const IconRegion* region = _icons.Find(image.icon);
    if (!region) {
        // The insert succeeds once per name, so a missing icon drawn every frame logs a single
        // warning.
        if (_warnedIcons.insert(image.icon).second) Debug::LogWarning("UI: unknown icon \"" + image.icon + "\"");
        return;
    }
    if (image.preserveAspect) rect = UiGeometry::FitSquare(rect);
    if (image.fill != UiFill::None && image.fillAmount <= 0) return;
    UiRect part = rect;
    glm::vec2 uv0 = region->uv0, uv1 = region->uv1;
    if (image.fill == UiFill::Horizontal || image.fill == UiFill::Vertical) {
        part = UiGeometry::FillPart(rect, image.fill == UiFill::Vertical, image.fillAmount);
        // Cutting the uvs along with the quad uncovers the icon bit by bit instead of squeezing
        // it.
        SubUv(rect, part, uv0, uv1);
    }
    const bool radial = image.fill == UiFill::Radial;
    const glm::vec4 shape{rect.width * 0.5f, rect.height * 0.5f, 0, 0};
    const glm::vec4 params{0, 0, radial ? image.fillAmount : 1.0f, radial ? 1.0f : 0.0f};
    if (image.shadow.Visible()) {
        UiRect shadowPart = part;
        shadowPart.x += image.shadow.offset.x * scale;
        shadowPart.y += image.shadow.offset.y * scale;
        // Blur converted from pixels to atlas texels: 8 pixels on an icon 64 texels wide drawn 32
        // pixels wide is 16 texels, whose log2 below is 4. A partial fill narrows uvs and quad
        // alike, so the ratio holds.
        const float texels = image.shadow.blur * scale * (uv1.x - uv0.x) * static_cast<float>(_icons.Pixels().width) /
                             std::max(part.width, 1.0f);
        glm::vec4 p = params;
        p.x = static_cast<float>(UiMode::IconShadow);
        p.y = std::clamp(std::log2(std::max(texels, 1.0f)), 0.0f, 5.0f);
        Quad(out, shadowPart, uv0, uv1, rect.Centre() + image.shadow.offset * scale, image.shadow.color,
             image.shadow.color, 0, 0, {}, shape, p);
    }
    glm::vec4 p = params;
    p.x = static_cast<float>(UiMode::Icon);
    Quad(out, part, uv0, uv1, rect.Centre(), image.color, image.color, 0, 0, {}, shape, p);
}

void UiTessellator::AddText(const UiText& text, float scale, UiMesh& out) {
    if (text.text.empty() || !_font.Loaded()) return;
    TextStyle style = text.style;
    // Scaled before layout, like the box, so lines are broken and placed in framebuffer pixels.
    style.size *= scale;
    const UiRect box = text.rect.Scaled(scale);
    const TextBlock block = TextLayout::Layout(_font, text.text, box, style);
    if (block.quads.empty()) return;
    // Distance-field units per screen pixel at this size; the edge sits at 0.5.
    const float perPixel = _font.DistanceScale() / 255.0f * _font.BakeSize() / block.appliedSize;
    const float smoothing = 0.6f * perPixel;
    // The field has 0.5 of room outside the edge, and part of it is kept for smoothing. With
    // perPixel 0.25, smoothing is 0.15 and 0.275 is left; for very small text the limit falls
    // below zero and the outline becomes 0.
    const float reachLimit = 0.5f - 1.5f * smoothing;
    const float outline = std::clamp(text.outlineWidth * scale * perPixel, 0.0f, std::max(0.0f, reachLimit));
    const UiShadow& shadow = text.shadow;
    if (shadow.Visible()) {
        const glm::vec2 offset = shadow.offset * scale;
        // The shadow's softness gets only the reach the outline has left over.
        const float soft = std::min(shadow.blur * scale * perPixel, std::max(0.0f, reachLimit - outline));
        // All shadow glyphs go in before the first text glyph, so no letter's shadow falls on its
        // neighbour.
        for (const GlyphQuad& q : block.quads) {
            const UiRect r{q.min.x + offset.x, q.min.y + offset.y, q.max.x - q.min.x, q.max.y - q.min.y};
            Quad(out, r, q.uv0, q.uv1, r.Centre(), shadow.color, shadow.color, 0, 0, Pack(shadow.color), {},
                 {static_cast<float>(UiMode::Text), smoothing, outline, soft});
        }
    }
    const glm::u8vec4 outlineColor = Pack(text.outlineColor);
    for (const GlyphQuad& q : block.quads) {
        const UiRect r{q.min.x, q.min.y, q.max.x - q.min.x, q.max.y - q.min.y};
        Quad(out, r, q.uv0, q.uv1, r.Centre(), text.color, text.color, 0, 0, outlineColor, {},
             {static_cast<float>(UiMode::Text), smoothing, outline, 0});
    }
}

}  // namespace strata
