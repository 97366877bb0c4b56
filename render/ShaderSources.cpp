/*
 * Holds the GLSL text of the passes as vertex and fragment pairs whose out and in names must
 * match. The mesh and shadow shaders take the instance matrix at the same locations, 3 to 6, so
 * one vertex layout can feed both. Sky and composite build their triangle from gl_VertexID and
 * need no vertex buffer. Particle and UI colours leave premultiplied, while mesh colours do not,
 * so the two kinds need different blend functions. Each text begins right after the opening
 * bracket, because #version must come before everything else.
 */
#include "render/ShaderSources.h"

namespace strata::ShaderSources {

// The matrix arrives as four columns. Normals go through the inverse transpose so that uneven
// scaling keeps them square to the surface; a zero scale has no inverse and breaks them. i_uv is
// scale then offset: a coordinate of 0.5 with scale 0.25 and offset 0.5 samples at 0.625.
const char* const MeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_emission;
layout(location = 9) in vec4 i_uv;
layout(location = 10) in vec4 i_flags;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_emission;
out vec4 v_shadowPos;
out float v_unlit;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = normalize(transpose(inverse(mat3(model))) * a_normal);
    v_uv = a_uv * i_uv.xy + i_uv.zw;
    v_color = i_color;
    v_emission = i_emission;
    v_unlit = i_flags.x;
    v_shadowPos = u_lightViewProj * world;
    gl_Position = u_viewProj * world;
}
)";

// u_shadow holds the switch, the strength and the sampling step; u_fog holds start, end and
// switch. Points outside the shadow map count as lit. The depth bias grows from 0.0006 facing the
// light to 0.0031 edge-on, against self-shadowing. Diffuse reaches zero only at a dot product of
// -0.3, and a surface edge-on to the light still gets 0.3 / 1.3, about 0.23. Emission alpha is
// gloss: 0.5 gives a specular exponent of 43. Unlit instances return early and so skip fog as
// well. u_toLight must have unit length.
const char* const MeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_emission;
in vec4 v_shadowPos;
in float v_unlit;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec3 u_fog;
uniform sampler2D u_texture;
uniform float u_hasTexture;
uniform sampler2DShadow u_shadowMap;
uniform vec3 u_shadow;
out vec4 o_color;

float ShadowFactor(vec3 n) {
    if (u_shadow.x < 0.5) return 1.0;
    vec3 p = v_shadowPos.xyz / v_shadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - max(dot(n, u_toLight), 0.0);
    float bias = 0.0006 + 0.0025 * slope;
    float t = u_shadow.z;
    float s = 0.0;
    s += texture(u_shadowMap, vec3(p.xy + vec2(-0.7, -0.3) * t, p.z - bias));
    s += texture(u_shadowMap, vec3(p.xy + vec2(0.3, -0.7) * t, p.z - bias));
    s += texture(u_shadowMap, vec3(p.xy + vec2(0.7, 0.3) * t, p.z - bias));
    s += texture(u_shadowMap, vec3(p.xy + vec2(-0.3, 0.7) * t, p.z - bias));
    return s * 0.25;
}

void main() {
    vec4 base = v_color;
    if (u_hasTexture > 0.5) base.rgb *= texture(u_texture, v_uv).rgb;
    if (v_unlit > 0.5) {
        o_color = vec4(base.rgb + v_emission.rgb, base.a);
        return;
    }
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float ndl = dot(n, u_toLight);
    // Wrapped diffuse: the dark side keeps a little light, which reads softer and warmer.
    float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    float shadow = mix(1.0, ShadowFactor(n), u_shadow.y);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    vec3 color = base.rgb * (ambient + u_lightColor * diffuse * shadow);
    vec3 toEye = normalize(u_cameraPos - v_world);
    float gloss = v_emission.a;
    if (gloss > 0.0) {
        vec3 h = normalize(toEye + u_toLight);
        float spec = pow(max(dot(n, h), 0.0), mix(6.0, 80.0, gloss)) * gloss * shadow;
        color += u_lightColor * spec * 0.6;
    }
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    color += u_ambientSky * rim * 0.12;
    color += v_emission.rgb;
    if (u_fog.z > 0.5) {
        float f = clamp((length(v_world - u_cameraPos) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
        color = mix(color, u_fogColor, f);
    }
    o_color = vec4(color, base.a);
}
)";

// The matrix product must place a point just where MeshVertex's v_shadowPos does, or the depths
// compared there no longer belong to the same surface.
const char* const ShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
uniform mat4 u_lightViewProj;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    gl_Position = u_lightViewProj * model * vec4(a_position, 1.0);
}
)";

// Empty because the rasteriser writes the depth by itself, yet an ES program does not link without
// a fragment shader.
const char* const ShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), one triangle that covers the screen.
// Depth is exactly 1, so against a depth buffer cleared to 1 a "less" test would reject it.
const char* const SkyVertex = R"(#version 300 es
out vec2 v_ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel on the near and far planes; their difference is the view ray, free of the
// camera's position. The gradient runs from dir.y -0.25 to 0.65, so the horizon is about 19
// percent top colour. The two powers give a wide glow and a tight sun.
const char* const SkyFragment = R"(#version 300 es
precision highp float;
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform vec3 u_top;
uniform vec3 u_bottom;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
out vec4 o_color;
void main() {
    vec4 far = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec4 near = u_invViewProj * vec4(v_ndc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float t = smoothstep(-0.25, 0.65, dir.y);
    vec3 color = mix(u_bottom, u_top, t);
    float sun = max(dot(dir, u_toLight), 0.0);
    color += u_lightColor * (pow(sun, 24.0) * 0.25 + pow(sun, 400.0) * 0.6);
    o_color = vec4(color, 1.0);
}
)";

// Turns the corner by i_rotAdd.x radians, then spreads it along the camera's right and up so the
// sprite faces the viewer. Corners are expected from -0.5 to 0.5, which makes i_posSize.w the full
// width. Fog is measured at the centre, so a sprite fades as a whole, towards transparent rather
// than towards the fog colour.
const char* const ParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_posSize;
layout(location = 2) in vec4 i_color;
layout(location = 3) in vec4 i_uvRect;
layout(location = 4) in vec2 i_rotAdd;
uniform mat4 u_viewProj;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_cameraPos;
uniform vec3 u_fog;
out vec2 v_uv;
out vec4 v_color;
void main() {
    float c = cos(i_rotAdd.x), s = sin(i_rotAdd.x);
    vec2 r = vec2(c * a_corner.x - s * a_corner.y, s * a_corner.x + c * a_corner.y) * i_posSize.w;
    vec3 world = i_posSize.xyz + u_right * r.x + u_up * r.y;
    v_uv = mix(i_uvRect.xy, i_uvRect.zw, vec2(a_corner.x + 0.5, 0.5 - a_corner.y));
    float fade = 1.0;
    if (u_fog.z > 0.5)
        fade = 1.0 - clamp((length(i_posSize.xyz - u_cameraPos) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
    // Premultiplied: additive sprites keep their colour and give up their coverage.
    float a = i_color.a * fade;
    v_color = vec4(i_color.rgb * a, i_rotAdd.y > 0.5 ? 0.0 : a);
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// Alpha 0 from an additive sprite leaves the background whole under premultiplied blending. The
// icon texels must be premultiplied too.
const char* const ParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_icons;
out vec4 o_color;
void main() {
    vec4 t = texture(u_icons, v_uv);
    o_color = vec4(t.rgb * v_color.rgb, t.a * v_color.a);
}
)";

// The triangle reaches 2 in v_uv, but its visible part spans exactly 0 to 1.
const char* const CompositeVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Height counts for 0.8 of width in the vignette. With a strength of 0.22 a corner, at distance
// 0.64, loses about 14 percent.
const char* const CompositeFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_scene;
uniform float u_vignette;
out vec4 o_color;
void main() {
    vec3 c = texture(u_scene, v_uv).rgb;
    vec2 d = v_uv - 0.5;
    c *= 1.0 - u_vignette * smoothstep(0.35, 0.85, length(d * vec2(1.0, 0.8)));
    o_color = vec4(c, 1.0);
}
)";

// Positions are pixels with y down: (200, 150) in an 800 by 600 viewport becomes (-0.5, 0.5).
const char* const UiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_extra;
layout(location = 5) in vec4 a_shape;
layout(location = 6) in vec4 a_params;
uniform vec2 u_viewport;
out vec2 v_uv;
out vec2 v_local;
out vec4 v_color;
out vec4 v_extra;
out vec4 v_shape;
out vec4 v_params;
void main() {
    v_uv = a_uv;
    v_local = a_local;
    v_color = a_color;
    v_extra = a_extra;
    v_shape = a_shape;
    v_params = a_params;
    vec2 ndc = a_position / u_viewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// v_params.x picks the mode: 0 a box with optional border, 1 a soft-edged box, 2 a tinted icon, 3
// distance-field text with optional outline, anything else an icon's silhouette, its mip level
// biased by v_params.y. Params z and w change meaning: outline width and extra softness for text,
// but ring fraction and ring switch in modes 0, 2 and above 3. RoundedBox is negative inside, so
// coverage is one half on the edge. Modes 1 and 3 need a softness above zero, since smoothstep is
// undefined for equal edges.
const char* const UiFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec2 v_local;
in vec4 v_color;
in vec4 v_extra;
in vec4 v_shape;
in vec4 v_params;
uniform sampler2D u_icons;
uniform sampler2D u_font;
out vec4 o_color;

float RoundedBox(vec2 p, vec2 half_, float r) {
    vec2 q = abs(p) - half_ + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

vec4 Premultiply(vec4 c) { return vec4(c.rgb * c.a, c.a); }

// Clockwise from the top: the draining ring of a timed bonus.
float RadialMask() {
    if (v_params.w < 0.5) return 1.0;
    if (v_params.z >= 1.0) return 1.0;
    float a = atan(v_local.x, -v_local.y);
    float t = a < 0.0 ? a / 6.2831853 + 1.0 : a / 6.2831853;
    float edge = (v_params.z - t) * 6.2831853 * max(length(v_local), 1.0);
    return clamp(edge + 0.5, 0.0, 1.0);
}

void main() {
    int mode = int(v_params.x + 0.5);
    vec4 c;
    if (mode == 0) {
        float d = RoundedBox(v_local, v_shape.xy, v_shape.z);
        float cover = clamp(0.5 - d, 0.0, 1.0);
        vec4 fill = Premultiply(v_color);
        if (v_shape.w > 0.0) {
            float inner = clamp(0.5 - (d + v_shape.w), 0.0, 1.0);
            fill = mix(Premultiply(v_extra), fill, inner);
        }
        c = fill * cover;
    } else if (mode == 1) {
        float d = RoundedBox(v_local, v_shape.xy, v_shape.z);
        float s = v_params.y;
        float a = 1.0 - smoothstep(-s, s, d);
        c = Premultiply(v_color) * a * a;
    } else if (mode == 2) {
        vec4 t = texture(u_icons, v_uv);
        c = t * Premultiply(v_color);
    } else if (mode == 3) {
        float v = texture(u_font, v_uv).r;
        float s = v_params.y + v_params.w;
        float fillA = smoothstep(0.5 - s, 0.5 + s, v);
        c = Premultiply(v_color) * fillA;
        if (v_params.z > 0.0) {
            float outA = smoothstep(0.5 - v_params.z - s, 0.5 - v_params.z + s, v);
            c += Premultiply(v_extra) * outA * (1.0 - fillA);
        }
    } else {
        float a = texture(u_icons, v_uv, v_params.y).a;
        c = Premultiply(v_color) * a;
    }
    o_color = (mode == 1 || mode == 3) ? c : c * RadialMask();
}
)";

}  // namespace strata::ShaderSources
