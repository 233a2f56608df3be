/*
 * Draws RenderViews and UI lists with OpenGL into an off-screen target. Create needs a current GL
 * context and sets up programs, samplers and shared buffers. A frame runs BeginFrame, DrawView for
 * each view, then EndFrame, which lays the queued UI on top, resolves multisampling and presents.
 * Textures and meshes sit in maps keyed by engine ids; a mesh is uploaded when it is first drawn
 * or its version has changed. GL state carries over from call to call, so each stage sets again
 * what an earlier one may have changed.
 */
#include "engine/render/gl/gl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/log.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/gl/gl_api.hpp"
#include "engine/render/gl/gl_shaders.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/null/null_renderer.hpp"

namespace engine {
namespace {

// These structs go to GL as raw bytes. An instance is a 64-byte matrix and four 16-byte vectors,
// 128 in all; a new field must be matched in the attribute setup and the shaders.
static_assert(sizeof(InstanceData) == 128, "instance layout is shared with the mesh vertex shader");
static_assert(sizeof(DynamicVertex) == 24, "dynamic vertex layout is shared with the particle shader");
static_assert(sizeof(UIVertex) == 20, "UI vertex layout is shared with the UI shader");
static_assert(sizeof(MeshVertex) == 32, "mesh vertex layout is shared with the mesh vertex shader");

// With a buffer bound, GL reads this pointer argument as a byte offset into it.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Returns 0 on failure, after logging; GL never gives that name to a real shader, so Build can
// test for it.
GLuint Compile(GLenum type, const std::string& source, const char* label) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
        Log::Error("[render] the {} shader does not compile: {}", label, log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// One struct serves all programs. A uniform that a program lacks, or that its linker dropped,
// keeps location -1 and is skipped when values are set.
struct Program {
    GLuint id = 0;
    GLint viewProj = -1, tex = -1, lightDir = -1, lightColor = -1, ambient = -1, cameraPos = -1;
    GLint invViewProj = -1, top = -1, horizon = -1, bottom = -1, exposure = -1, hasTex = -1;
    GLint screen = -1, alphaTex = -1;

    bool Build(const std::string& header, const char* vs, const char* fs, const char* label) {
        // The header goes in front because GLSL wants its #version line before any other code.
        GLuint v = Compile(GL_VERTEX_SHADER, header + vs, label);
        GLuint f = Compile(GL_FRAGMENT_SHADER, header + fs, label);
        if (!v || !f) {
            if (v) glDeleteShader(v);
            if (f) glDeleteShader(f);
            return false;
        }
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        // An attached shader is only marked for deletion here; it goes away together with the
        // program.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id, sizeof(log) - 1, nullptr, log);
            Log::Error("[render] the {} shader does not link: {}", label, log);
            glDeleteProgram(id);
            // Back to 0, so the id never names a deleted program.
            id = 0;
            return false;
        }
        auto loc = [&](const char* n) { return glGetUniformLocation(id, n); };
        viewProj = loc("uViewProj");
        tex = loc("uTex");
        lightDir = loc("uLightDir");
        lightColor = loc("uLightColor");
        ambient = loc("uAmbient");
        cameraPos = loc("uCameraPos");
        invViewProj = loc("uInvViewProj");
        top = loc("uTop");
        horizon = loc("uHorizon");
        bottom = loc("uBottom");
        exposure = loc("uExposure");
        hasTex = loc("uHasTex");
        screen = loc("uScreen");
        alphaTex = loc("uAlphaTex");
        glUseProgram(id);
        // BindTexture uses texture unit 0 throughout, so the sampler is set once. Setting a
        // uniform needs the program in use, hence the call above.
        if (tex >= 0) glUniform1i(tex, 0);
        return true;
    }
};

// Grows a stream buffer when needed and orphans it otherwise, so the driver never waits for the
// previous frame's draws.
void Stream(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    // An element buffer binding is stored in the bound vertex array, so callers bind the right
    // array before streaming indices.
    glBindBuffer(target, buffer);
    // Doubling keeps regrowth rare: from 1000 bytes, a need for 1200 gives 2000, while a need for
    // 5000 gives 5000.
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void Uniform3(GLint loc, const Vector3& v) {
    if (loc >= 0) glUniform3f(loc, v.x, v.y, v.z);
}
void UniformMat(GLint loc, const Matrix4& m) {
    // glm stores columns one after another, as GL expects, so no transpose is asked for.
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, &m[0][0]);
}

}  // namespace

struct GlRenderer::Impl {
    Options opt;
    std::string header;
    Program lit, unlit, particles, sky, ui;
    GLuint samplers[2][2] = {};  // [repeat][linear]

    // The size is kept for the bounds check in UpdateTexture, the filter for choosing a sampler in
    // BindTexture.
    struct Tex {
        GLuint id = 0;
        int w = 1, h = 1;
        bool linear = true;
    };
    std::unordered_map<TextureId, Tex> textures;
    TextureId next = 0;  // 0: not started
    GLuint white = 0;

    struct MeshGpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        // The mesh's version at the last upload; a different one makes Upload send the data again.
        std::uint64_t version = 0;
        GLsizei indexCount = 0;
    };
    std::unordered_map<std::uint64_t, MeshGpu> meshes;

    GLuint instanceVbo = 0;
    // This and the other capacities are the bytes last allocated, which Stream compares and
    // updates.
    std::size_t instanceCap = 0;
    GLuint dynVao = 0, dynVbo = 0, dynIbo = 0;
    std::size_t dynVCap = 0, dynICap = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    std::size_t uiVCap = 0, uiICap = 0;
    GLuint emptyVao = 0;

    int width = 0, height = 0, samples = 0;
    GLuint msFbo = 0, msColor = 0, msDepth = 0, resolveFbo = 0, resolveColor = 0, resolveDepth = 0;
    // Set by the first EndFrame; until then ReadPixels has nothing to return.
    bool haveFrame = false;

    std::vector<UIDrawList> uiLists;
    // Only the first uiCount lists are live. Those after it are kept for their storage.
    std::size_t uiCount = 0;

    GLuint drawFbo() const { return msFbo ? msFbo : resolveFbo; }

    // Id 0 and ids no longer in the map bind the white texel, so the shader still samples a
    // defined colour.
    void BindTexture(TextureId id, bool repeat) {
        glActiveTexture(GL_TEXTURE0);
        auto it = id ? textures.find(id) : textures.end();
        bool linear = true;
        if (it != textures.end()) {
            glBindTexture(GL_TEXTURE_2D, it->second.id);
            linear = it->second.linear;
        } else {
            glBindTexture(GL_TEXTURE_2D, white);
        }
        // A sampler object overrides the texture's own wrap and filter, so the same texture can
        // repeat on a mesh and clamp in the UI.
        glBindSampler(0, samplers[repeat ? 1 : 0][linear ? 1 : 0]);
    }

    // GL ignores the name 0 when deleting, so this also works on targets partly made or not made
    // at all.
    void DestroyTargets() {
        GLuint fbos[] = {msFbo, resolveFbo};
        glDeleteFramebuffers(2, fbos);
        GLuint rbs[] = {msColor, msDepth, resolveColor, resolveDepth};
        glDeleteRenderbuffers(4, rbs);
        msFbo = msColor = msDepth = resolveFbo = resolveColor = resolveDepth = 0;
    }

    // Replaces the render targets. On false the incomplete ones stay in place until the next call
    // or DestroyTargets.
    bool MakeTargets(int w, int h, int wantSamples) {
        DestroyTargets();
        width = w;
        height = h;
        // One sample is no smoothing, so 1 is treated like 0 and no multisampled target is made.
        samples = wantSamples > 1 ? wantSamples : 0;
        glGenFramebuffers(1, &resolveFbo);
        glGenRenderbuffers(1, &resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
        // With multisampling, depth belongs to the multisampled target and the resolve target
        // holds colour alone. Otherwise the resolve target is drawn to directly and needs its own
        // depth.
        if (samples) {
            glGenFramebuffers(1, &msFbo);
            glGenRenderbuffers(1, &msColor);
            glGenRenderbuffers(1, &msDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, msColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
        } else {
            glGenRenderbuffers(1, &resolveDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolveDepth);
        }
        // This checks the framebuffer bound last, the multisampled one if there is one; the
        // resolve target is checked next.
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        return ok;
    }

    MeshGpu& Upload(const Mesh& mesh) {
        // A new entry starts with vao 0, which marks its GL objects as not made yet. The returned
        // reference stays valid while other meshes are added, until this one is released.
        MeshGpu& g = meshes[mesh.id()];
        if (g.vao && g.version == mesh.version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
            // Slots 3 to 10 carry instance data and advance once per copy instead of once per
            // vertex. Their pointers are left to PointInstances, since they change from batch to
            // batch.
            for (GLuint a = 3; a <= 10; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        }
        // Binding the array also brings back its element buffer, which the index upload below
        // writes to.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertexCount() * sizeof(MeshVertex)), mesh.vertices().data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indexCount() * sizeof(std::uint32_t)),
                     mesh.indices().data(), GL_STATIC_DRAW);
        g.version = mesh.version();
        g.indexCount = static_cast<GLsizei>(mesh.indexCount());
        return g;
    }

    // Aims the bound vertex array at a batch's first instance, because the draw call used here has
    // no argument for a starting instance. First 10 starts at byte 1280. The mesh's array must be
    // bound before the call.
    void PointInstances(std::uint32_t first) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        std::size_t base = static_cast<std::size_t>(first) * sizeof(InstanceData);
        const GLsizei stride = sizeof(InstanceData);
        // A matrix attribute takes four slots, one per column of 16 bytes: column 2 goes to slot
        // 5, 32 bytes into the model.
        for (GLuint k = 0; k < 4; ++k)
            glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, model) + k * 16));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, color)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, emission)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, st)));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, params)));
    }

    static void Apply(const DrawState& s) {
        if (s.depthTest) {
            glEnable(GL_DEPTH_TEST);
            // Equal depth passes, so a surface drawn again in the same place is not rejected.
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
        if (s.cull == CullMode::Back) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            // Meshes wind clockwise seen from the front in the left-handed world; the flip into
            // GL's eye space (and a mirroring model matrix) each turn that around.
            glFrontFace(s.mirrored ? GL_CCW : GL_CW);
        } else {
            glDisable(GL_CULL_FACE);
        }
        switch (s.blend) {
            case BlendMode::Opaque: glDisable(GL_BLEND); break;
            case BlendMode::Transparent:
                glEnable(GL_BLEND);
                // Alpha has its own factors so the target stays opaque: source alpha 0.5 over 1
                // gives 0.5 + 1 * 0.5 = 1.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                // Colour is added in proportion to source alpha; the target's alpha is left as it
                // was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
        }
    }

    // Paints the background before the batches, with depth writes off so that it hides nothing
    // drawn after it. The state it switches off is set again by Apply for each batch.
    void DrawSky(const RenderView& v, const Matrix4& viewProj) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(sky.id);
        UniformMat(sky.invViewProj, glm::inverse(viewProj));
        Uniform3(sky.top, Vector3(v.sky.top));
        Uniform3(sky.horizon, Vector3(v.sky.horizon));
        Uniform3(sky.bottom, Vector3(v.sky.bottom));
        if (sky.exposure >= 0) glUniform1f(sky.exposure, v.sky.exposure);
        // A texture id that is no longer known counts as no texture.
        bool hasTex = v.sky.texture != 0 && textures.count(v.sky.texture);
        if (sky.hasTex >= 0) glUniform1i(sky.hasTex, hasTex ? 1 : 0);
        BindTexture(v.sky.texture, true);
        // The three vertices carry no attributes, yet a core profile still wants a vertex array
        // bound to draw.
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
};

std::unique_ptr<GlRenderer> GlRenderer::Create(Options options) {
    const GLubyte* version = glGetString(GL_VERSION);
    // GL returns no version string when no context is current.
    if (!version) {
        Log::Error("[render] no GL context: the GL renderer cannot start");
        return nullptr;
    }
    const GLubyte* device = glGetString(GL_RENDERER);
    Log::Info("[render] OpenGL {} on {}", reinterpret_cast<const char*>(version),
              device ? reinterpret_cast<const char*>(device) : "an unknown device");

    auto impl = std::make_unique<Impl>();
    impl->opt = std::move(options);
    impl->header = impl->opt.gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    namespace s = gl_shaders;
    // The chain stops at the first program that fails, and Compile or Build has then logged the
    // reason.
    bool ok = impl->lit.Build(impl->header, s::kMeshVertex, s::kLitFragment, "lit") &&
              impl->unlit.Build(impl->header, s::kMeshVertex, s::kUnlitFragment, "unlit") &&
              impl->particles.Build(impl->header, s::kParticlesVertex, s::kParticlesFragment, "particles") &&
              impl->sky.Build(impl->header, s::kSkyVertex, s::kSkyFragment, "sky") &&
              impl->ui.Build(impl->header, s::kUIVertex, s::kUIFragment, "ui");
    if (!ok) return nullptr;

    Impl& g = *impl;
    // The 2x2 array is contiguous, so one call fills it: the third name lands in [1][0], repeat
    // with nearest filtering.
    glGenSamplers(4, &g.samplers[0][0]);
    for (int repeat = 0; repeat < 2; ++repeat)
        for (int linear = 0; linear < 2; ++linear) {
            GLuint smp = g.samplers[repeat][linear];
            GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            GLint filter = linear ? GL_LINEAR : GL_NEAREST;
            glSamplerParameteri(smp, GL_TEXTURE_WRAP_S, wrap);
            glSamplerParameteri(smp, GL_TEXTURE_WRAP_T, wrap);
            glSamplerParameteri(smp, GL_TEXTURE_MIN_FILTER, filter);
            glSamplerParameteri(smp, GL_TEXTURE_MAG_FILTER, filter);
        }
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &g.white);
    glBindTexture(GL_TEXTURE_2D, g.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    glGenBuffers(1, &g.instanceVbo);
    glGenVertexArrays(1, &g.emptyVao);

    glGenVertexArrays(1, &g.dynVao);
    glGenBuffers(1, &g.dynVbo);
    glGenBuffers(1, &g.dynIbo);
    glBindVertexArray(g.dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.dynVbo);
    // Slots 0, 2 and 3 hold position, uv and colour here; slot 1, the normal of a mesh, stays off.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), Offset(offsetof(DynamicVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), Offset(offsetof(DynamicVertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalised bytes reach the shader as 0..1: 255 becomes 1 and 51 becomes 0.2.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DynamicVertex), Offset(offsetof(DynamicVertex, r)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.dynIbo);

    glGenVertexArrays(1, &g.uiVao);
    glGenBuffers(1, &g.uiVbo);
    glGenBuffers(1, &g.uiIbo);
    glBindVertexArray(g.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), Offset(offsetof(UIVertex, x)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), Offset(offsetof(UIVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex), Offset(offsetof(UIVertex, rgba)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.uiIbo);
    // Unbound so that a later element buffer binding cannot change the UI array by accident.
    glBindVertexArray(0);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 samples where GL offers 4 gives 4; a negative request gives 0.
    g.opt.msaa = std::clamp(g.opt.msaa, 0, std::max(maxSamples, 0));

    // GL holds an error until it is asked for, so this one check covers the setup calls above.
    if (GLenum err = glGetError(); err != GL_NO_ERROR) {
        Log::Error("[render] GL error {:#x} while starting the GL renderer", err);
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

// Frees the GL objects, so the context they were made in must still be current.
GlRenderer::~GlRenderer() {
    Impl& g = *_impl;
    for (auto& [id, t] : g.textures) glDeleteTextures(1, &t.id);
    for (auto& [id, m] : g.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    g.DestroyTargets();
    GLuint buffers[] = {g.instanceVbo, g.dynVbo, g.dynIbo, g.uiVbo, g.uiIbo};
    glDeleteBuffers(5, buffers);
    GLuint vaos[] = {g.emptyVao, g.dynVao, g.uiVao};
    glDeleteVertexArrays(3, vaos);
    glDeleteSamplers(4, &g.samplers[0][0]);
    glDeleteTextures(1, &g.white);
    for (Program* p : {&g.lit, &g.unlit, &g.particles, &g.sky, &g.ui})
        if (p->id) glDeleteProgram(p->id);
}

TextureId GlRenderer::CreateTexture(int width, int height, const std::uint8_t* rgba, bool linearFilter) {
    Impl::Tex t;
    t.w = std::max(width, 1);
    t.h = std::max(height, 1);
    t.linear = linearFilter;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> blank;
    if (!rgba || width <= 0 || height <= 0) {
        // Used when there are no pixels or a size was raised to 1, as the caller's data may then
        // be too short. The texture starts as transparent black.
        blank.assign(static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4, 0);
        rgba = blank.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.w, t.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL's default minifying filter expects mipmaps, which are not made here, so a plain one is
    // set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linearFilter ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linearFilter ? GL_LINEAR : GL_NEAREST);
    // The first id is fetched at the first creation; after that ids count up and are not reused.
    if (_impl->next == 0) _impl->next = firstTextureId();
    TextureId id = _impl->next++;
    _impl->textures.emplace(id, t);
    return id;
}

void GlRenderer::UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint8_t* rgba) {
    auto it = _impl->textures.find(id);
    if (it == _impl->textures.end() || !rgba || width <= 0 || height <= 0) return;
    const Impl::Tex& t = it->second;
    // An update that sticks out is dropped whole, not cropped: x 60 with width 8 ends at 68 and
    // fails in a texture 64 wide.
    if (x < 0 || y < 0 || x + width > t.w || y + height > t.h) {
        Log::Warning("[render] texture update outside its {}x{} texture ignored", t.w, t.h);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlRenderer::DestroyTexture(TextureId id) {
    auto it = _impl->textures.find(id);
    if (it == _impl->textures.end()) return;
    glDeleteTextures(1, &it->second.id);
    // From here on the id is unknown, and a batch still using it draws with the white texel.
    _impl->textures.erase(it);
}

// Frees a mesh's GL copy. An unknown id is ignored, and drawing the mesh again uploads it afresh.
void GlRenderer::ReleaseMesh(std::uint64_t meshId) {
    auto it = _impl->meshes.find(meshId);
    if (it == _impl->meshes.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    _impl->meshes.erase(it);
}

void GlRenderer::SubmitUI(const UIDrawList& list) {
    Impl& g = *_impl;
    if (g.uiCount >= NullRenderer::kMaxUILists) {
        // Lists nobody draws (no RenderSystem running) must not pile up.
        Log::Warning("[render] UI lists submitted but no frame drawn; dropping them");
        g.uiCount = 0;
    }
    // A slot is added only when all are in use; otherwise an old one is refilled and its vectors
    // keep their storage.
    if (g.uiCount == g.uiLists.size()) g.uiLists.emplace_back();
    UIDrawList& dst = g.uiLists[g.uiCount++];
    // The list is copied, so the caller may change or reuse its own before EndFrame draws this
    // one.
    dst.vertices.assign(list.vertices.begin(), list.vertices.end());
    dst.indices.assign(list.indices.begin(), list.indices.end());
    dst.commands.assign(list.commands.begin(), list.commands.end());
    dst.sortingOrder = list.sortingOrder;
}

void GlRenderer::BeginFrame(int width, int height) {
    Impl& g = *_impl;
    // A window of zero size still gets a 1x1 target, since GL cannot complete an empty
    // framebuffer.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width != g.width || height != g.height || !g.resolveFbo) {
        if (!g.MakeTargets(width, height, g.opt.msaa)) {
            Log::Warning("[render] no multisampled target of {}x{}; drawing without smoothing", width, height);
            // Remembered, so later resizes do not try multisampling again.
            g.opt.msaa = 0;
            g.MakeTargets(width, height, 0);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, g.drawFbo());
    glViewport(0, 0, width, height);
    // Scissor and write masks also limit glClear. EndFrame leaves depth writes off, so without
    // these resets the old depth would survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _frame = FrameStats{};
}

void GlRenderer::DrawView(const RenderView& v) {
    Impl& g = *_impl;
    glBindFramebuffer(GL_FRAMEBUFFER, g.drawFbo());
    glViewport(v.x, v.y, v.width, v.height);
    // The viewport does not confine glClear; the scissor keeps a camera's clear inside its own
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
    const Matrix4 viewProj = v.projection * v.view;

    // The view before may have ended on a batch without depth writes, which would turn the depth
    // clear into nothing.
    glDepthMask(GL_TRUE);
    switch (v.clear) {
        case ClearMode::Color:
            glClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, v.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Sky:
            // Only depth is cleared, as the sky pass supplies the colour.
            glClear(GL_DEPTH_BUFFER_BIT);
            g.DrawSky(v, viewProj);
            break;
        case ClearMode::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case ClearMode::Nothing: break;
    }

    // The whole view's instances go up once, and each batch then reads its own range.
    if (!v.instances.empty())
        Stream(GL_ARRAY_BUFFER, g.instanceVbo, g.instanceCap, v.instances.data(), v.instances.size() * sizeof(InstanceData));
    if (!v.indices.empty()) {
        // Bound first because the index upload attaches its buffer to whichever vertex array is
        // current.
        glBindVertexArray(g.dynVao);
        Stream(GL_ARRAY_BUFFER, g.dynVbo, g.dynVCap, v.vertices.data(), v.vertices.size() * sizeof(DynamicVertex));
        Stream(GL_ELEMENT_ARRAY_BUFFER, g.dynIbo, g.dynICap, v.indices.data(), v.indices.size() * sizeof(std::uint32_t));
    }

    // Uniform values stay with their program, so after this loop a switch between batches needs
    // only glUseProgram.
    for (Program* p : {&g.lit, &g.unlit, &g.particles}) {
        glUseProgram(p->id);
        UniformMat(p->viewProj, viewProj);
        Uniform3(p->lightDir, v.lightDirection);
        Uniform3(p->lightColor, v.lightColor);
        Uniform3(p->ambient, v.ambient);
        Uniform3(p->cameraPos, v.cameraPosition);
    }
    // The loop above ends on the particle program, so that is the one in use. Changing its order
    // means changing this line.
    GLuint current = g.particles.id;

    for (const DrawBatch& b : v.batches) {
        if (b.count == 0) continue;
        Impl::Apply(b.state);
        const Program& p = b.state.shader == ShaderKind::Lit     ? g.lit
                           : b.state.shader == ShaderKind::Unlit ? g.unlit
                                                                 : g.particles;
        if (p.id != current) {
            glUseProgram(p.id);
            current = p.id;
        }
        g.BindTexture(b.state.texture, true);
        if (b.mesh) {
            // Upload may leave another array bound or bind none, so the mesh's array is bound
            // before PointInstances records its pointers in it.
            Impl::MeshGpu& m = g.Upload(*b.mesh);
            glBindVertexArray(m.vao);
            g.PointInstances(b.first);
            glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        } else {
            glBindVertexArray(g.dynVao);
            // The batch counts indices while GL wants bytes: first 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                           Offset(static_cast<std::size_t>(b.first) * sizeof(std::uint32_t)));
        }
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    CountView(v, _frame);
}

void GlRenderer::EndFrame() {
    Impl& g = *_impl;
    glBindFramebuffer(GL_FRAMEBUFFER, g.drawFbo());
    // The UI covers the whole target, not the last camera's rectangle.
    glViewport(0, 0, g.width, g.height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.ui.id);
    if (g.ui.screen >= 0) glUniform2f(g.ui.screen, static_cast<float>(g.width), static_cast<float>(g.height));
    glBindVertexArray(g.uiVao);

    // With depth testing off, a list drawn later covers earlier ones, so the order is settled
    // before drawing.
    SortUIByOrder(g.uiLists, g.uiCount);
    for (std::size_t li = 0; li < g.uiCount; ++li) {
        const UIDrawList& list = g.uiLists[li];
        if (list.indices.empty() || list.vertices.empty()) continue;
        Stream(GL_ARRAY_BUFFER, g.uiVbo, g.uiVCap, list.vertices.data(), list.vertices.size() * sizeof(UIVertex));
        Stream(GL_ELEMENT_ARRAY_BUFFER, g.uiIbo, g.uiICap, list.indices.data(), list.indices.size() * sizeof(std::uint32_t));
        const auto& cmds = list.commands;
        for (std::size_t i = 0; i < cmds.size();) {
            if (cmds[i].indexCount == 0) {
                ++i;
                continue;
            }
            const UIDrawCommand& c = cmds[i];
            std::uint32_t count = c.indexCount;
            std::size_t j = i + 1;
            const UIDrawCommand* last = &c;
            // Commands that can merge share one draw call; empty ones are passed over and the next
            // is compared with the last that had indices. Mergeable commands of 6, 0 and 12
            // indices become one draw of 18 from the first one's start.
            while (j < cmds.size() && (cmds[j].indexCount == 0 || CanMergeUICommands(*last, cmds[j]))) {
                if (cmds[j].indexCount) {
                    count += cmds[j].indexCount;
                    last = &cmds[j];
                }
                ++j;
            }
            // A negative clip width means the command is not clipped.
            if (c.clip.w >= 0) {
                glEnable(GL_SCISSOR_TEST);
                // The clip is rounded outward so partly covered pixels are kept: x 10.4 with width
                // 5.2 ends at 15.6 and spans pixels 10 to 16.
                auto x0 = static_cast<GLint>(std::floor(c.clip.x)), y0 = static_cast<GLint>(std::floor(c.clip.y));
                auto x1 = static_cast<GLint>(std::ceil(c.clip.x + c.clip.w)), y1 = static_cast<GLint>(std::ceil(c.clip.y + std::max(c.clip.h, 0.0f)));
                // GL rejects a negative scissor size, so it stops at 0, which draws nothing.
                glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // UI textures clamp at their edges, so filtering does not bring in colour from the
            // opposite side.
            g.BindTexture(c.texture, false);
            if (g.ui.alphaTex >= 0) glUniform1i(g.ui.alphaTex, c.alphaTexture ? 1 : 0);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                           Offset(static_cast<std::size_t>(c.firstIndex) * sizeof(std::uint32_t)));
            i = j;
        }
        CountUI(list, _frame);
    }
    // A scissor left on by the last command would also cut the copies below.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // The lists are used up, but their storage stays for the next frame.
    g.uiCount = 0;

    // Copying from the multisampled target merges each pixel's samples into one. Both rectangles
    // have the same size, as GL requires for this.
    if (g.msFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.resolveFbo);
        glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Without a present callback the frame simply stays in the resolve target, where ReadPixels
    // can fetch it.
    if (g.opt.present) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.resolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        g.opt.present();
    }
    g.haveFrame = true;
    // Published only now, so the last frame's counts are those of a finished frame.
    _last = _frame;
}

// Copies the resolve target to memory, which makes the CPU wait until GL has finished drawing.
// Before the first EndFrame it returns no image.
std::optional<Image> GlRenderer::ReadPixels() {
    Impl& g = *_impl;
    if (!g.haveFrame || !g.resolveFbo) return std::nullopt;
    Image img;
    img.width = g.width;
    img.height = g.height;
    const std::size_t row = static_cast<std::size_t>(g.width) * 4;
    std::vector<std::uint8_t> raw(row * static_cast<std::size_t>(g.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.resolveFbo);
    // Rows are read without padding, matching the row size computed above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first; images are top row first. A window shows no transparency.
    img.rgba.resize(raw.size());
    // With a height of 3, image row 0 comes from raw row 2 and row 2 from raw row 0.
    for (int y = 0; y < g.height; ++y)
        std::memcpy(img.rgba.data() + static_cast<std::size_t>(y) * row,
                    raw.data() + static_cast<std::size_t>(g.height - 1 - y) * row, row);
    // Alpha is every fourth byte, starting at index 3.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace engine
