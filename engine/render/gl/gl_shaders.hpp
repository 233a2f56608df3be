#pragma once
// The backend's shader sources, without their version line: the same text compiles as
// "#version 330 core" on desktop GL and as "#version 300 es" (plus precision) on GLES 3.0.
namespace engine::gl_shaders {

extern const char* const kMeshVertex;
extern const char* const kLitFragment;
extern const char* const kUnlitFragment;
extern const char* const kParticlesVertex;
extern const char* const kParticlesFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUIVertex;
extern const char* const kUIFragment;

}  // namespace engine::gl_shaders
