#pragma once
// GLSL ES 3.00 sources: the same text runs on desktop GL ES and on WebGL 2.
namespace strata::ShaderSources {

extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
extern const char* const CompositeVertex;
extern const char* const CompositeFragment;
extern const char* const UiVertex;
extern const char* const UiFragment;

}  // namespace strata::ShaderSources
