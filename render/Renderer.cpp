/*
 * Draws a whole frame from plain data: a shadow map, then sky, solid meshes, transparent meshes
 * and particles into an offscreen target, then that picture stretched onto the caller's
 * framebuffer with texts and UI on top. Init must succeed before Render does anything. Meshes and
 * textures are made on first use by name and kept in Impl, with a second lookup by batch number in
 * front of the names. One instance buffer, filled once per frame, serves the shadow and scene
 * passes. Passes share GL state, so each sets what it relies on.
 */
#include "render/Renderer.h"

#include "engine/log/Debug.h"
#include "render/CanvasScaler.h"
#include "render/GlMesh.h"
#include "render/GlShader.h"
#include "render/GlTexture.h"
#include "render/InstanceBatcher.h"
#include "render/MeshLibrary.h"
#include "render/ParticleRenderer.h"
#include "render/RenderTarget.h"
#include "render/ShaderSources.h"
#include "render/ShadowMap.h"
#include "render/TextLayout.h"
#include "render/TextureFactory.h"
#include "render/UiPainter.h"
#include "render/UiTessellator.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <unordered_map>

namespace strata {

struct Renderer::Impl {
    RendererOptions options;
    RenderQuality quality;
    RenderStats stats;

    Font font;
    bool fontPending = false;  // made a slice at a time by ContinueFont
    IconAtlas icons;
    GlTexture iconTexture, fontTexture, whiteTexture;
    MeshLibrary meshLibrary;
    // Looked up by every batch of every pass: hashed, by the batch's own view of the name.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // A null entry is kept for an unknown name, so the failed lookup is not repeated each frame.
    std::unordered_map<std::string, std::unique_ptr<GlMesh>, NameHash, std::equal_to<>> meshes;
    std::unordered_map<std::string, std::unique_ptr<GlTexture>, NameHash, std::equal_to<>> textures;
    std::set<std::string, std::less<>> warned;
    // The same, by the batcher's numbers: filled on first use, dropped with its generation.
    struct Resolved {
        // Needed apart from the pointers, because null is also a valid answer: an unknown mesh or
        // a batch without a texture.
        bool known = false;
        const GlMesh* mesh = nullptr;
        const GlTexture* texture = nullptr;
    };
    // Indexed by batch.meshId and batch.textureId. The pointers are borrowed from the two maps
    // above, which never drop an entry.
    std::vector<Resolved> meshById, textureById;
    std::uint32_t idGeneration = 0;
    // The shadow map's box this frame: its light-space transform and half size.
    glm::mat4 shadowBox{1.0f};
    float shadowRadius = 1.0f;
    // Near-to-far length of the shadow box, used to turn world lengths into clip-space z.
    float shadowDepth = 1.0f;

    GlShader meshShader, shadowShader, skyShader, compositeShader;
    // The empty vertex array serves the sky and composite draws, which read no vertex buffers.
    GLuint emptyVao = 0, instanceBuffer = 0;
    InstanceBatcher batcher;
    RenderTarget scene;
    ShadowMap shadowMap;
    ParticleRenderer particles;
    UiPainter painter;
    // Also the sign that Init got through: Render returns at once while it is null.
    std::unique_ptr<UiTessellator> tessellator;
    UiMesh uiMesh;
    UiDrawList worldTexts;

    ~Impl() {
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    }

    void WarnOnce(const std::string& what) {
        if (warned.insert(what).second) Debug::LogWarning(what);
    }

    // Builds the geometry, uploads it and stores the result under the name. The returned pointer
    // stays valid because each GlMesh lives on the heap, whatever the hash map does with its
    // buckets.
    const GlMesh* Mesh(std::string_view name) {
        if (auto it = meshes.find(name); it != meshes.end()) return it->second.get();
        std::unique_ptr<GlMesh> gpu;
        if (const MeshData* data = meshLibrary.Get(name)) {
            gpu = std::make_unique<GlMesh>();
            gpu->Upload(*data);
        } else {
            WarnOnce("Render: unknown mesh \"" + std::string(name) + "\"");
        }
        return meshes.emplace(std::string(name), std::move(gpu)).first->second.get();
    }

    const GlTexture* Texture(std::string_view name) {
        // An empty name means untextured by choice, so it gives null without a warning.
        if (name.empty()) return nullptr;
        if (auto it = textures.find(name); it != textures.end()) return it->second.get();
        std::unique_ptr<GlTexture> gpu;
        const PixelImage image = TextureFactory::Make(name);
        if (!image.Empty()) {
            gpu = std::make_unique<GlTexture>();
            gpu->Upload(image, true);
        } else {
            WarnOnce("Render: unknown texture \"" + std::string(name) + "\"");
        }
        return textures.emplace(std::string(name), std::move(gpu)).first->second.get();
    }

    // Grows the table to fit the number and asks by name only the first time. DrawBatches must
    // have checked the batcher's generation beforehand, or a reused number could return another
    // mesh.
    const GlMesh* MeshOf(const DrawBatch& batch) {
        if (batch.meshId >= meshById.size()) meshById.resize(batch.meshId + 1);
        Resolved& r = meshById[batch.meshId];
        if (!r.known) r = {true, Mesh(batch.mesh), nullptr};
        return r.mesh;
    }

    const GlTexture* TextureOf(const DrawBatch& batch) {
        if (batch.textureId >= textureById.size()) textureById.resize(batch.textureId + 1);
        Resolved& r = textureById[batch.textureId];
        if (!r.known) r = {true, nullptr, Texture(batch.texture)};
        return r.texture;
    }

    // Whether some instance of the batch reaches into the shadow map's box. The GPU would clip
    // the others away, so a batch wholly outside (the deep layers under a view of the top) is
    // not sent at all.
    bool ReachesShadowBox(const DrawBatch& batch, const GlMesh& mesh) const {
        const std::vector<InstanceData>& all = batcher.Instances();
        for (std::uint32_t i = batch.firstInstance; i < batch.firstInstance + batch.instanceCount; ++i) {
            const glm::mat4& model = all[i].model;
            // The longest of the three model axes, so a stretched instance is never judged smaller
            // than it is.
            const float scale = std::max(
                {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
            // The instance is treated as a ball of this radius around its origin.
            const float reach = mesh.BoundingRadius() * scale;
            // The light's projection is orthographic, so w stays 1 and no divide is needed.
            const glm::vec4 p = shadowBox * model[3];
            // Clip space runs from -1 to 1, so a world length is divided by half the box's size.
            // With radius 15 and reach 3, x and y may go to 1 + 3/15 = 1.2; z, over a depth of
            // 59.99, to about 1.1.
            if (std::abs(p.x) <= 1.0f + reach / shadowRadius && std::abs(p.y) <= 1.0f + reach / shadowRadius &&
                std::abs(p.z) <= 1.0f + 2.0f * reach / shadowDepth)
                return true;
        }
        return false;
    }

    // Builds an orthographic box around the shadow region as seen from the light. toLight must
    // have unit length.
    glm::mat4 LightMatrix(const ShadowSettings& s, glm::vec3 toLight, int mapSize) const {
        const float r = std::max(s.radius, 0.1f);
        // lookAt cannot use an up vector parallel to the view, so a light almost straight overhead
        // switches to z.
        const glm::vec3 up = std::abs(toLight.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::mat4 view = glm::lookAt(s.centre + toLight * r * 2.0f, s.centre, up);
        // The eye sits two radii from the centre and the box is about four deep, which leaves room
        // for casters between the light and the region. Render derives shadowDepth from the same
        // near and far values, so change them together.
        glm::mat4 proj = glm::ortho(-r, r, -r, r, 0.01f, r * 4.0f);
        // Snap to whole texels so shadow edges do not crawl while the camera slides.
        const glm::vec4 origin = proj * view * glm::vec4(0, 0, 0, 1);
        // Clip space is 2 wide and covers mapSize texels, hence the half. At 2048, an origin at
        // 0.3 lands on texel 307.2, and the snap moves it back by 0.2 texels to 307.
        const glm::vec2 texels = glm::vec2(origin) * static_cast<float>(mapSize) * 0.5f;
        const glm::vec2 snap = (glm::round(texels) - texels) * 2.0f / static_cast<float>(mapSize);
        // With w at 1, adding to the projection's last column shifts the result by exactly that
        // much in clip space.
        proj[3][0] += snap.x;
        proj[3][1] += snap.y;
        return proj * view;
    }

    // Draws the batches of one kind in the batcher's order. The caller sets the shader, target,
    // blending and depth state; only culling and the texture are handled here, and the shadow pass
    // leaves even those alone.
    void DrawBatches(bool transparent, bool shadowPass) {
        // Most batches are one-off stones with the same texture and sides as the one before, so
        // the state is only touched where it changes.
        int culling = -1;
        const GlTexture* bound = nullptr;
        // A null texture is a real state, so a separate flag marks that nothing has been bound
        // yet.
        bool anyBound = false;
        // Numbers belong to one generation of the batcher, so a new one empties both tables. The
        // maps by name stay, and refilling needs no new uploads for known names.
        if (batcher.generation() != idGeneration) {
            meshById.clear();
            textureById.clear();
            idGeneration = batcher.generation();
        }
        for (const DrawBatch& batch : batcher.Batches()) {
            if (batch.transparent != transparent || (shadowPass && !batch.castShadow)) continue;
            const GlMesh* mesh = MeshOf(batch);
            // Unknown meshes are skipped, having been warned about once. The box test reads
            // shadowBox, shadowRadius and shadowDepth, which Render must set before the shadow
            // pass.
            if (!mesh || (shadowPass && !ReachesShadowBox(batch, *mesh))) continue;
            if (!shadowPass) {
                const int cull = mesh->DoubleSided() ? 0 : 1;
                if (cull != culling) {
                    if (cull) glEnable(GL_CULL_FACE);
                    else glDisable(GL_CULL_FACE);
                    culling = cull;
                }
                const GlTexture* texture = TextureOf(batch);
                if (!anyBound || texture != bound) {
                    (texture ? *texture : whiteTexture).Bind(0);
                    // Untextured batches bind the white texture, so the sampler still has a valid
                    // one, and this tells the shader which case it is.
                    meshShader.Set("u_hasTexture", texture ? 1.0f : 0.0f);
                    bound = texture;
                    anyBound = true;
                }
            }
            // An instanced draw in OpenGL ES 3.0 starts at instance 0, so the batch's place in the
            // shared buffer is given as a byte offset.
            mesh->BindInstances(instanceBuffer, static_cast<std::size_t>(batch.firstInstance) * sizeof(InstanceData));
            mesh->Draw(batch.instanceCount);
            stats.drawCalls++;
        }
    }

    // Lays out the frame's floating labels as UI items in framebuffer pixels, each centred on its
    // projected point and sized by its distance.
    void BuildWorldTexts(const RenderFrame& frame, glm::vec2 size) {
        worldTexts.Clear();
        const RenderCamera& camera = frame.camera;
        const glm::mat4 view = camera.ViewMatrix();
        // Pixels covered by one world unit at depth 1. At height 1080 and 60 degrees this is about
        // 935, so text of size 0.5 at depth 10 is about 47 pixels tall.
        const float focal = size.y / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
        for (const WorldText& t : frame.texts) {
            glm::vec2 screen;
            // A label without text is dropped together with its icon.
            if (t.text.empty() || !WorldToScreen(camera, t.position, size, screen)) continue;
            // The camera looks along -z in view space, so negating z gives a positive depth in
            // front of it.
            const float depth = -(view * glm::vec4(t.position, 1.0f)).z;
            if (depth < camera.nearPlane) continue;
            const float pixels = std::max(t.size * focal / depth, t.minPixels);
            const float width = font.Loaded() ? TextLayout::LineWidth(font, t.text, pixels) : 0.0f;
            const float iconSize = t.icon.empty() ? 0.0f : pixels * 1.15f;
            const float gap = t.icon.empty() ? 0.0f : pixels * 0.15f;
            // Icon, gap and text are centred as one group: at 40 pixels with text 100 wide that is
            // 46 + 6 + 100 = 152, so it starts 76 left of the point.
            const float left = screen.x - (iconSize + gap + width) * 0.5f;
            if (!t.icon.empty()) {
                UiImage& icon =
                    worldTexts.Image(UiRect::FromCentre({left + iconSize * 0.5f, screen.y}, {iconSize, iconSize}),
                                     t.icon, glm::vec4(1, 1, 1, t.color.a));
                icon.shadow = t.shadow;
            }
            // The box has spare width and is two text heights tall around the point; left
            // alignment keeps the spare width from moving the text.
            UiText& text =
                worldTexts.Text(t.text, {left + iconSize + gap, screen.y - pixels, width + pixels, pixels * 2}, pixels,
                                t.color, TextAlign::Left, TextVAlign::Middle);
            text.outlineWidth = t.outlineWidth;
            text.outlineColor = t.outlineColor;
            text.shadow = t.shadow;
        }
    }
};

Renderer::Renderer() : _impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Renderer::~Renderer() = default;

// Needs a current GL context. A shader or painter that fails makes it return false, whereas a
// missing font only logs and leaves texts out.
bool Renderer::Init(const RendererOptions& options) {
    Impl& m = *_impl;
    m.options = options;
    m.quality = RenderQuality::ForLevel(options.quality);
    const bool shaders =
        m.meshShader.Build("mesh", ShaderSources::MeshVertex, ShaderSources::MeshFragment) &&
        m.shadowShader.Build("shadow", ShaderSources::ShadowVertex, ShaderSources::ShadowFragment) &&
        m.skyShader.Build("sky", ShaderSources::SkyVertex, ShaderSources::SkyFragment) &&
        m.compositeShader.Build("composite", ShaderSources::CompositeVertex, ShaderSources::CompositeFragment);
    // The atlas comes before the particle renderer, which looks up its icon regions in Init.
    m.icons.Build();
    if (!shaders || !m.particles.Init(m.icons) || !m.painter.Init()) return false;
    m.fontPending = false;
    if (options.fontInSlices && !options.fontPath.empty()) {
        std::ifstream in(options.fontPath, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that did not open leaves the stream failed but not at its end, so both tests are
        // false and no load begins.
        m.fontPending = in.good() || in.eof() ? m.font.BeginLoad(std::move(bytes), options.font) : false;
        if (!m.fontPending) Debug::LogError("Not a usable font: " + options.fontPath);
    }
    // The condition also does the work: LoadFile runs here when a path is given and slices are
    // off. A failed start in slices was already logged above and is not reported twice.
    if (!m.fontPending &&
        (options.fontPath.empty() || (!options.fontInSlices && !m.font.LoadFile(options.fontPath, options.font))))
        Debug::LogWarning("Render: no font loaded, texts will not show");
    m.iconTexture.Upload(m.icons.Pixels(), false);
    // The driver holds its own copy of every texture, so the pixels made here would only be
    // kept twice.
    m.icons.ReleasePixels();
    // While a sliced font is still pending this uploads a placeholder, and ContinueFont calls it
    // again at the end.
    UploadFont(m);
    m.whiteTexture.Upload(TextureFactory::Make("white"), true);
    m.tessellator = std::make_unique<UiTessellator>(m.font, m.icons);
    glGenVertexArrays(1, &m.emptyVao);
    glGenBuffers(1, &m.instanceBuffer);
    return true;
}

// Only stores the levels; the next Render resizes the shadow map and scene target to match.
// particleScale is not applied by Render, as particles are thinned when they spawn.
void Renderer::SetQuality(int level) { _impl->quality = RenderQuality::ForLevel(level); }

// The atlas must be uploaded before its pixels are released. Without a font, a single zero pixel
// stands in so that the painter has a texture to bind.
void Renderer::UploadFont(Impl& m) {
    if (m.font.Loaded()) {
        m.fontTexture.Upload(m.font.Atlas(), false, false);
        m.font.ReleaseAtlasPixels();
    } else {
        m.fontTexture.Upload(PixelImage(1, 1, 1), false, false);
    }
}

// Returns false while more calls are needed. True means there is nothing left to do, which
// includes a font that failed to load, so check GetFont().Loaded() for success.
bool Renderer::ContinueFont(int work) {
    Impl& m = *_impl;
    if (!m.fontPending) return true;
    if (!m.font.LoadSome(work)) return false;
    m.fontPending = false;
    if (!m.font.Loaded()) Debug::LogWarning("Render: no font loaded, texts will not show");
    UploadFont(m);
    return true;
}
const RenderQuality& Renderer::Quality() const { return _impl->quality; }
const Font& Renderer::GetFont() const { return _impl->font; }
const IconAtlas& Renderer::Icons() const { return _impl->icons; }
const RenderStats& Renderer::Stats() const { return _impl->stats; }

// Gives pixels from the top left. Points level with or behind the camera return false and leave
// screen untouched; points beyond the screen edges still return true.
bool Renderer::WorldToScreen(const RenderCamera& camera, glm::vec3 world, glm::vec2 size, glm::vec2& screen) {
    const glm::vec4 clip =
        camera.ProjectionMatrix(size.x / std::max(size.y, 1.0f)) * camera.ViewMatrix() * glm::vec4(world, 1.0f);
    // With a perspective projection w is the depth in front of the camera, so this also prevents a
    // division by zero.
    if (clip.w <= 1e-4f) return false;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // y is flipped because clip space points up and the screen down: on 1000 x 500, (0.5, 0.5)
    // becomes (750, 125).
    screen = {(ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y};
    return true;
}

void Renderer::Render(const RenderFrame& frame, glm::ivec2 size, unsigned framebuffer) {
    Impl& m = *_impl;
    if (!m.tessellator) return;
    m.stats = {};
    // At least one pixel each way, so a minimized window cannot cause a zero height in the aspect
    // ratio.
    size = glm::max(size, glm::ivec2(1));
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const glm::mat4 view = frame.camera.ViewMatrix();
    const glm::mat4 viewProj = frame.camera.ProjectionMatrix(aspect) * view;
    const glm::vec3 cameraPos = frame.camera.WorldPosition();
    // Shading wants the way towards the light, the reverse of its travel. A zero direction counts
    // as light from straight above.
    const glm::vec3 toLight =
        glm::length(frame.light.direction) > 0 ? -glm::normalize(frame.light.direction) : glm::vec3(0, 1, 0);
    const glm::vec3 lightColor = frame.light.color * frame.light.intensity;
    const glm::vec3 fog(frame.fog.start, frame.fog.end, frame.fog.enabled ? 1.0f : 0.0f);

    m.batcher.Build(frame.meshes, cameraPos);
    const auto& instances = m.batcher.Instances();
    m.stats.instances = static_cast<int>(instances.size());
    m.stats.meshBatches = static_cast<int>(m.batcher.Batches().size());
    // Uploaded once; the shadow, solid and transparent passes each read their own ranges of it.
    glBindBuffer(GL_ARRAY_BUFFER, m.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), instances.data(),
                 GL_STREAM_DRAW);

    // Shadows. A small cleared map stays bound when they are off, so the sampler always has a depth texture.
    const bool shadows = m.quality.shadowMapSize > 0 && frame.shadows.enabled;
    const int mapSize = shadows ? m.quality.shadowMapSize : 16;
    glm::mat4 lightViewProj(1.0f);
    if (m.shadowMap.Ensure(mapSize)) {
        m.shadowMap.Bind();
        // glClear obeys the depth mask, so writes must be on before the map is cleared.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        if (shadows) {
            lightViewProj = m.LightMatrix(frame.shadows, toLight, mapSize);
            // Stored ahead of DrawBatches, whose box test needs the transform and sizes of this
            // frame.
            m.shadowBox = lightViewProj;
            m.shadowRadius = std::max(frame.shadows.radius, 0.1f);
            // Far minus near as set in LightMatrix: radius 15 gives 60 - 0.01 = 59.99.
            m.shadowDepth = m.shadowRadius * 4.0f - 0.01f;
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Pushes stored depths slightly away from the light, so lit surfaces do not shadow
            // themselves in speckles.
            glPolygonOffset(1.5f, 3.0f);
            m.shadowShader.Use();
            m.shadowShader.Set("u_lightViewProj", lightViewProj);
            // Only solid batches are asked for, so transparent ones cast no shadow.
            m.DrawBatches(false, true);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    }

    // At quality 0 a 1920 x 1080 view draws its scene at 1152 x 648; rounding never goes below one
    // pixel.
    const glm::ivec2 sceneSize =
        glm::max(glm::ivec2(glm::round(glm::vec2(size) * m.quality.resolutionScale)), glm::ivec2(1));
    m.scene.Ensure(sceneSize, m.quality.msaaSamples);
    m.scene.Bind();
    glClearColor(frame.sky.bottom.r, frame.sky.bottom.g, frame.sky.bottom.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // With the depth test off nothing is written to depth either, so the sky stays behind whatever
    // follows.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m.skyShader.Use();
    m.skyShader.Set("u_invViewProj", glm::inverse(viewProj));
    m.skyShader.Set("u_top", frame.sky.top);
    m.skyShader.Set("u_bottom", frame.sky.bottom);
    m.skyShader.Set("u_toLight", toLight);
    m.skyShader.Set("u_lightColor", lightColor);
    glBindVertexArray(m.emptyVao);
    // Three vertices without buffers; the shader has to place them from their index.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    m.stats.drawCalls++;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    m.meshShader.Use();
    m.meshShader.Set("u_viewProj", viewProj);
    m.meshShader.Set("u_lightViewProj", lightViewProj);
    m.meshShader.Set("u_toLight", toLight);
    m.meshShader.Set("u_lightColor", lightColor);
    m.meshShader.Set("u_ambientSky", frame.ambient.sky);
    m.meshShader.Set("u_ambientGround", frame.ambient.ground);
    m.meshShader.Set("u_cameraPos", cameraPos);
    m.meshShader.Set("u_fogColor", frame.fog.color);
    m.meshShader.Set("u_fog", fog);
    // These unit numbers must agree with the bindings: mesh textures on 0, the shadow map on 1.
    m.meshShader.Set("u_texture", 0);
    m.meshShader.Set("u_shadowMap", 1);
    // Packs three values: shadows on or off, their strength, and the width of one map texel in
    // texture coordinates.
    m.meshShader.Set("u_shadow", glm::vec3(shadows ? 1.0f : 0.0f, glm::clamp(frame.shadows.strength, 0.0f, 1.0f),
                                           1.0f / static_cast<float>(mapSize)));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m.shadowMap.Texture());
    // Back to unit 0, so a texture made on first use in the batches never takes the shadow map's
    // unit (WebGL refuses a draw whose shadow sampler sees a colour texture).
    glActiveTexture(GL_TEXTURE0);
    // Solid meshes go first and fill the depth buffer, so transparent ones behind them are hidden.
    m.DrawBatches(false, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces test depth but do not write it, so one cannot erase another drawn
    // later.
    glDepthMask(GL_FALSE);
    m.DrawBatches(true, false);
    glDepthMask(GL_TRUE);

    ParticleView pv;
    pv.viewProj = viewProj;
    // The camera's axes come from the inverted view, not from rotation, so they are also right
    // when an explicit view matrix is set.
    const glm::mat4 cameraWorld = glm::inverse(view);
    pv.right = glm::vec3(cameraWorld[0]);
    pv.up = glm::vec3(cameraWorld[1]);
    pv.forward = -glm::vec3(cameraWorld[2]);
    pv.cameraPosition = cameraPos;
    pv.fog = fog;
    // Counts the sprites handed in, including those the particle renderer skips.
    m.stats.particles = static_cast<int>(frame.particles.size());
    m.stats.drawCalls += m.particles.Draw(frame.particles, pv, m.iconTexture);
    // Comes after the last scene draw, because the composite samples the resolved texture.
    m.scene.Resolve();

    // Resolve can leave the scene's framebuffers bound, so the caller's target and the full-size
    // viewport are set again here.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m.compositeShader.Use();
    m.compositeShader.Set("u_scene", 0);
    m.compositeShader.Set("u_vignette", m.options.vignette);
    glActiveTexture(GL_TEXTURE0);
    // Sampled with linear filtering, which smooths the stretch from scene size to full size.
    glBindTexture(GL_TEXTURE_2D, m.scene.Texture());
    glBindVertexArray(m.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    m.stats.drawCalls++;

    m.uiMesh.Clear();
    m.BuildWorldTexts(frame, glm::vec2(size));
    // Scale 1, since BuildWorldTexts already works in framebuffer pixels. Labels are appended
    // before the UI, so they come earlier in the shared mesh.
    m.tessellator->Append(m.worldTexts, 1.0f, m.uiMesh);
    // A scale of zero or less falls back to what a default CanvasScaler gives for this size.
    m.tessellator->Append(frame.ui, frame.uiScale > 0 ? frame.uiScale : CanvasScaler().Scale(glm::vec2(size)),
                          m.uiMesh);
    m.stats.uiVertices = static_cast<int>(m.uiMesh.vertices.size());
    // Painted after the composite, so text and UI keep full resolution at any quality level.
    m.stats.drawCalls += m.painter.Draw(m.uiMesh, size, m.iconTexture, m.fontTexture);
    glBindVertexArray(0);
}

}  // namespace strata
