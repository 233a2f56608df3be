/*
 * GLSL sources for lit and unlit meshes, particles, the sky and UI. Each vertex shader's outputs
 * must match the inputs of its fragment shader by name and type, and kMeshVertex feeds both mesh
 * fragment shaders. Attribute locations and uniform names are the contract with the code that
 * fills them, so a change here needs the same change there. Mesh instances bring their model
 * matrix as four columns, and normals go through its inverse transpose so that uneven scaling
 * keeps them perpendicular to the surface.
 */
#include "engine/render/gl/gl_shaders.hpp"

namespace engine::gl_shaders {

// Pictures are uploaded top row first, so a texture coordinate with v growing upwards samples at
// 1 - v.

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iST;
layout(location = 10) in vec4 iParams;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vEmission;
out float vSmooth;
void main() {
    mat4 model = mat4(iM0, iM1, iM2, iM3);
    vec4 wp = model * vec4(aPos, 1.0);
    vWorldPos = wp.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUV = aUV * iST.xy + iST.zw;
    vColor = iColor;
    vEmission = iEmission.rgb;
    vSmooth = iParams.x;
    gl_Position = uViewProj * wp;
}
)";

// Diffuse plus a half-vector highlight. uLightDir is the way the light travels, hence the minus,
// and back faces flip the normal so both sides are lit. vSmooth drives both the exponent and the
// strength: 0.5 gives exponent 52 at half strength, 0 gives no highlight. The step removes
// highlights from surfaces turned away from the light. Emission runs from 0.35 facing the camera
// to full at the silhouette.
const char* const kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vEmission;
in float vSmooth;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 albedo = texture(uTex, vec2(vUV.x, 1.0 - vUV.y)) * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -normalize(uLightDir);
    float ndl = max(dot(n, l), 0.0);
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, vSmooth)) * vSmooth * step(0.0001, ndl);
    vec3 color = albedo.rgb * (uAmbient + uLightColor * ndl) + uLightColor * specular;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 2.0);
    color += vEmission * (0.35 + 0.65 * rim);
    oColor = vec4(color, albedo.a);
}
)";

// Declares the same inputs as kLitFragment, though it reads only vUV and vColor, so both pair with
// kMeshVertex. Light and emission have no effect here.
const char* const kUnlitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vEmission;
in float vSmooth;
uniform sampler2D uTex;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = texture(uTex, vec2(vUV.x, 1.0 - vUV.y)) * vColor;
}
)";

// Positions arrive in world space, so there is no model matrix. Colour sits at location 3, where
// kMeshVertex expects a matrix column, so the two vertex layouts cannot be swapped.
const char* const kParticlesVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The product's alpha is written out unchanged, leaving transparency to the blend state.
const char* const kParticlesFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = texture(uTex, vec2(vUV.x, 1.0 - vUV.y)) * vColor;
}
)";

// One triangle that covers the view; the sky is worked out per pixel from the view direction.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojecting the pixel on the near and far planes and subtracting gives a view direction for
// perspective and orthographic cameras alike. With a texture, +z lands at u 0.5 and +x at 0.75;
// straight up is v 0, the first row, so v is not flipped. Exponents below 1 make the gradient
// leave the horizon quickly: at dir.y 0.1 it is already about 25% uTop.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExposure;
uniform int uHasTex;
uniform sampler2D uTex;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    vec3 color;
    if (uHasTex != 0) {
        float u = atan(dir.x, dir.z) / 6.28318530718 + 0.5;
        float v = acos(clamp(dir.y, -1.0, 1.0)) / 3.14159265359;
        color = texture(uTex, vec2(u, v)).rgb * uTop;
    } else if (dir.y >= 0.0) {
        color = mix(uHorizon, uTop, pow(clamp(dir.y, 0.0, 1.0), 0.6));
    } else {
        color = mix(uHorizon, uBottom, pow(clamp(-dir.y, 0.0, 1.0), 0.4));
    }
    oColor = vec4(color * uExposure, 1.0);
}
)";

// UI colours arrive as 0xRRGGBBAA words, which little-endian memory holds as A, B, G, R bytes.
const char* const kUIVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor.abgr;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With uAlphaTex set, only the texture's alpha counts: vertex alpha 0.5 over texel alpha 0.5 gives
// 0.25. Here v is not flipped, so v 0 is the picture's top row.
const char* const kUIFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaTex;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 t = texture(uTex, vUV);
    oColor = uAlphaTex != 0 ? vec4(vColor.rgb, vColor.a * t.a) : vColor * t;
}
)";

}  // namespace engine::gl_shaders
