#pragma once
// Between the engine's space and the renderer's. The engine is written with x right, y up and z
// forward (left-handed); the renderer is right-handed with cameras looking along their local -z.
// Flipping z (S = diag(1, 1, -1)) maps one onto the other: points become (x, y, -z) and a world
// matrix M becomes S·M·S, which keeps the triangle winding and the mirror image right.
#include "engine/core/Math.h"
#include "render/Material.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>

namespace strata {

class Material;

class SceneConvert {
public:
    static glm::vec3 Point(const Vector3& p) { return {p.x, p.y, -p.z}; }
    static glm::vec3 Direction(const Vector3& d) { return {d.x, d.y, -d.z}; }
    // The rotation S·R·S: turns about x and y change their sense, turns about z keep it.
    static glm::quat Rotation(const Quaternion& q) { return glm::quat(q.w, -q.x, -q.y, q.z); }
    static glm::mat4 Model(const Matrix4& m);

    static glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
    static glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

    // A shared material tinted by its renderer; no material draws plain white.
    static void Surface(const Material* material, const Color& tint, RenderMaterial& out);
    // The renderer's mesh names are lower case ("roundedBox" is "roundedbox"); seeds stay as written.
    static void MeshName(std::string_view engineName, std::string& out);
};

}  // namespace strata
