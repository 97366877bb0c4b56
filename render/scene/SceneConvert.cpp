/*
 * Fills in the renderer's matrices, surfaces and mesh names from engine values. Surface writes the
 * same fields with or without a material, so a reused RenderMaterial carries none of them over
 * from the previous draw.
 */
#include "render/scene/SceneConvert.h"

#include "engine/graphics/Material.h"

namespace strata {

glm::mat4 SceneConvert::Model(const Matrix4& m) {
    // S·M·S negates the entries where exactly one of row and column is z.
    glm::mat4 out = m;
    // The entry at [2][2] would be negated twice and so keeps its sign, while a translation of z =
    // 5 in [3][2] becomes -5.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if ((c == 2) != (r == 2)) out[c][r] = -out[c][r];
    return out;
}

void SceneConvert::Surface(const Material* material, const Color& tint, RenderMaterial& out) {
    if (!material) {
        out.color = Rgba(tint);
        out.texture.clear();
        out.textureScale = glm::vec2(1.0f);
        out.textureOffset = glm::vec2(0.0f);
        out.emission = glm::vec3(0.0f);
        out.gloss = 0.0f;
        out.unlit = false;
        return;
    }
    out.color = Rgba(material->color) * Rgba(tint);
    out.texture.assign(material->mainTexture);
    out.textureScale = material->mainTextureScale;
    out.textureOffset = material->mainTextureOffset;
    out.emission = Rgb(material->emission);
    out.gloss = material->glossiness;
    out.unlit = false;
}

void SceneConvert::MeshName(std::string_view engineName, std::string& out) {
    out.assign(engineName);
    for (char& ch : out) {
        // Only the part before the colon is lowered: "RoundedBox:Ab3" becomes "roundedbox:Ab3".
        if (ch == ':') break;
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
}

}  // namespace strata
