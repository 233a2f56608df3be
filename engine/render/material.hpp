#pragma once
// Material: a shader and named properties, the way game code speaks to looks:
//
//   mat.SetColor("_BaseColor", color);  mat.SetFloat("_Alpha", 0.25f);  mat.SetInt("_Glow", 1);
//   mat.SetTextureScale("_MainTex", {scale.x * 0.2f, scale.y * 0.2f});
//
// Each shader starts with its properties at their defaults, so reading one that was never set
// gives the default. Properties the shader does not know are kept and read back but draw nothing.
//
// Lit and Unlit read "_BaseColor" (white), "_Alpha" (1, opacity), "_MainTex" (tiling, offset);
// Lit also "_Glow" (0 or 1: a bright rim in "_GlowColor"), "_EmissionColor" (black) and
// "_Smoothness" (0.2, the highlight). Particles read "_BaseColor" and "_MainTex". Sky reads
// "_SkyTint", "_HorizonColor", "_GroundColor", "_Exposure" (1, a brightness factor) and "_MainTex".
// A material whose opacity drops below 1 is drawn with the transparent objects.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/render_types.hpp"

namespace engine {

class Texture2D;

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = "Material");
    static std::shared_ptr<Material> Create(ShaderKind shader = ShaderKind::Lit, std::string name = "Material") {
        return std::make_shared<Material>(shader, std::move(name));
    }
    // A copy with its own properties, named like common engines name instances.
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    ShaderKind shader() const { return _shader; }
    // Switches the shader; properties the new shader has and that were never set take its defaults.
    void SetShader(ShaderKind shader);

    // Render state.
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;   // false: drawn over the scene (after everything that tests depth)
    int renderQueue = -1;    // -1: by blend (2000 opaque, 3000 transparent, 4000 without depth test)

    bool HasProperty(std::string_view name) const;
    void SetColor(std::string_view name, const Vector4& color);
    Vector4 GetColor(std::string_view name) const;  // (0, 0, 0, 0) when absent
    void SetVector(std::string_view name, const Vector4& v) { SetColor(name, v); }
    Vector4 GetVector(std::string_view name) const { return GetColor(name); }
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;  // 0 when absent; an int property reads as its value
    void SetInt(std::string_view name, int value);
    int GetInt(std::string_view name) const;  // 0 when absent; a float property reads truncated
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    const std::shared_ptr<Texture2D>& GetTexture(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;   // (1, 1) when absent
    Vector2 GetTextureOffset(std::string_view name) const;  // (0, 0) when absent

    // Shorthands for the main colour and texture.
    Vector4 color() const { return GetColor("_BaseColor"); }
    void SetColor(const Vector4& c) { SetColor("_BaseColor", c); }
    const std::shared_ptr<Texture2D>& mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }

    // What the renderer reads every frame, kept up to date by the setters.
    struct Resolved {
        Vector4 baseColor{1};
        float alpha = 1;
        int glow = 0;
        Vector4 glowColor{1.0f, 0.85f, 0.35f, 1};
        Vector4 emission{0};
        float smoothness = 0.2f;
        Vector4 st{1, 1, 0, 0};
        Texture2D* mainTexture = nullptr;
    };
    const Resolved& resolved() const { return _resolved; }
    // The effective queue and blending, with a faded opaque material counted as transparent.
    int effectiveQueue() const;
    BlendMode effectiveBlend() const;

private:
    enum class Type : std::uint8_t { Color, Float, Int, Texture };
    struct Property {
        std::string name;
        Type type;
        Vector4 value{0};  // colour, or x for float and int
        std::shared_ptr<Texture2D> texture;
        Vector4 st{1, 1, 0, 0};
    };
    // Takes back a copy made by Clone once nothing uses it.
    struct Recycler {
        void operator()(Material* m) const noexcept;
    };
    Property* Find(std::string_view name);
    const Property* Find(std::string_view name) const;
    Property& Slot(std::string_view name, Type type);
    void AddDefaults(bool overwrite);
    void Resolve();

    std::string _name;
    ShaderKind _shader;
    std::vector<Property> _props;
    Resolved _resolved;
};

}  // namespace engine
