/*
 * Keeps a look as a list of named, typed properties plus a flat summary of them for drawing.
 * Property setters change the list, mostly through Slot, and then call Resolve, which rebuilds
 * _resolved, so the summary never lags behind a setter. The constructor and SetShader first add
 * the shader's properties through AddDefaults. Clone fills an object from the KeptCopies list, or
 * a new one, and the copy's deleter puts it back there while there is room.
 */
#include "engine/render/material.hpp"

#include <vector>

#include "engine/core/detail/frame_pool.hpp"
#include "engine/render/texture2d.hpp"

namespace engine {

Material::Material(ShaderKind shader, std::string name) : _name(std::move(name)), _shader(shader) {
    AddDefaults(true);
    Resolve();
}

namespace {
// Copies dropped by renderers that went away (a battle's scene unloading), kept for the next
// Clone: a hazard of the next battle that takes its own copy when it first lights up then reuses
// one, with its name's and properties' room, instead of going to the heap mid-battle. Under
// AddressSanitizer none is kept, so a copy used after its renderer let it go is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kKeptCopies = 0;
#else
constexpr std::size_t kKeptCopies = 256;
#endif

// Never destroyed: renderers may let their copies go while statics are torn down at exit.
std::vector<Material*>& KeptCopies() {
    // Reserving the full kKeptCopies up front means the push_back in Recycler, which is noexcept,
    // never has to grow the vector.
    static auto* kept = [] {
        auto* v = new std::vector<Material*>;
        v->reserve(kKeptCopies);
        return v;
    }();
    return *kept;
}
}  // namespace

void Material::Recycler::operator()(Material* m) const noexcept {
    auto& kept = KeptCopies();
    // At a limit of 0 this holds each time, so every copy is deleted at once.
    if (kept.size() >= kKeptCopies) {
        delete m;
        return;
    }
    // Textures are let go now, not when the copy is reused.
    for (Property& p : m->_props) p.texture.reset();
    // A raw pointer to a texture that the loop above may just have freed.
    m->_resolved.mainTexture = nullptr;
    kept.push_back(m);
}

// A reused object is assigned over as a whole, so nothing of its former use remains. The copied
// raw mainTexture stays valid because the copied properties share ownership of that texture.
std::shared_ptr<Material> Material::Clone() const {
    auto& kept = KeptCopies();
    Material* m = nullptr;
    if (kept.empty()) {
        m = new Material(*this);
    } else {
        m = kept.back();
        kept.pop_back();
        *m = *this;
    }
    // Cloning a copy does not stack the suffix: "Rock" gives "Rock (Instance)", and a clone of
    // that keeps the same name.
    if (!_name.ends_with(" (Instance)")) m->_name.append(" (Instance)");
    // The allocator serves only the shared_ptr's control block; the Material itself comes and goes
    // through the kept list or the heap.
    return std::shared_ptr<Material>(m, Recycler{}, detail::FramePoolAllocator<Material>{});
}

void Material::SetShader(ShaderKind shader) {
    _shader = shader;
    // Passing false keeps the entries already there, so going from Lit to Unlit leaves "_Glow" in
    // the list with its value.
    AddDefaults(false);
    Resolve();
}

namespace {
constexpr std::size_t kDefaultRoom = 8;  // the most defaults a shader has (lit: 7), and one more
}  // namespace

// With overwrite set, colours and numbers are reset even if present; otherwise only absent names
// are added. A texture already set survives both modes.
void Material::AddDefaults(bool overwrite) {
    auto color = [&](std::string_view n, Vector4 v) {
        if (overwrite || !Find(n)) Slot(n, Type::Color).value = v;
    };
    auto number = [&](std::string_view n, Type t, float v) {
        if (overwrite || !Find(n)) Slot(n, t).value = Vector4(v, 0, 0, 0);
    };
    auto texture = [&](std::string_view n) {
        if (!Find(n)) Slot(n, Type::Texture);
    };
    // Room for the shader's own properties and a few more, in one go rather than as they come.
    _props.reserve(_props.size() + kDefaultRoom);
    switch (_shader) {
        case ShaderKind::Lit:
            color("_BaseColor", Vector4(1));
            number("_Alpha", Type::Float, 1);
            number("_Glow", Type::Int, 0);
            color("_GlowColor", Vector4(1.0f, 0.85f, 0.35f, 1));
            color("_EmissionColor", Vector4(0, 0, 0, 1));
            number("_Smoothness", Type::Float, 0.2f);
            texture("_MainTex");
            break;
        case ShaderKind::Unlit:
            color("_BaseColor", Vector4(1));
            number("_Alpha", Type::Float, 1);
            texture("_MainTex");
            break;
        case ShaderKind::Particles:
            color("_BaseColor", Vector4(1));
            texture("_MainTex");
            break;
        case ShaderKind::Sky: {
            SkyParams d;
            color("_SkyTint", d.top);
            color("_HorizonColor", d.horizon);
            color("_GroundColor", d.bottom);
            number("_Exposure", Type::Float, 1);
            texture("_MainTex");
            break;
        }
    }
}

Material::Property* Material::Find(std::string_view name) {
    for (auto& p : _props)
        if (p.name == name) return &p;
    return nullptr;
}
const Material::Property* Material::Find(std::string_view name) const {
    for (auto& p : _props)
        if (p.name == name) return &p;
    return nullptr;
}

// A present entry takes the new type but keeps its value, texture and st, so callers must set the
// part they mean. Adding an entry may move the vector, so the returned reference must not be held
// across another Slot call.
Material::Property& Material::Slot(std::string_view name, Type type) {
    if (Property* p = Find(name)) {
        p->type = type;
        return *p;
    }
    Property& p = _props.emplace_back();
    p.name = std::string(name);
    p.type = type;
    return p;
}

bool Material::HasProperty(std::string_view name) const { return Find(name) != nullptr; }

void Material::SetColor(std::string_view name, const Vector4& color) {
    Slot(name, Type::Color).value = color;
    Resolve();
}
Vector4 Material::GetColor(std::string_view name) const {
    const Property* p = Find(name);
    return p && p->type == Type::Color ? p->value : Vector4(0);
}

void Material::SetFloat(std::string_view name, float value) {
    // For "_Glow", an Int, 1.9 is stored as 1. SetInt mirrors this: a Float such as "_Alpha" stays
    // a Float when given an integer. Any other type is changed by Slot.
    Property* p = Find(name);
    // An int property keeps its type, as the shader declared it.
    if (p && p->type == Type::Int)
        p->value.x = static_cast<float>(static_cast<int>(value));
    else
        Slot(name, Type::Float).value = Vector4(value, 0, 0, 0);
    Resolve();
}
float Material::GetFloat(std::string_view name) const {
    const Property* p = Find(name);
    return p && (p->type == Type::Float || p->type == Type::Int) ? p->value.x : 0.0f;
}

void Material::SetInt(std::string_view name, int value) {
    Property* p = Find(name);
    if (p && p->type == Type::Float)
        p->value.x = static_cast<float>(value);
    else
        Slot(name, Type::Int).value = Vector4(static_cast<float>(value), 0, 0, 0);
    Resolve();
}
int Material::GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    Slot(name, Type::Texture).texture = std::move(texture);
    Resolve();
}
const std::shared_ptr<Texture2D>& Material::GetTexture(std::string_view name) const {
    static const std::shared_ptr<Texture2D> none;
    const Property* p = Find(name);
    return p && p->type == Type::Texture ? p->texture : none;
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    Property& p = Slot(name, Type::Texture);
    p.st.x = scale.x;
    p.st.y = scale.y;
    Resolve();
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    Property& p = Slot(name, Type::Texture);
    p.st.z = offset.x;
    p.st.w = offset.y;
    Resolve();
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    const Property* p = Find(name);
    return p && p->type == Type::Texture ? Vector2(p->st.x, p->st.y) : Vector2(1);
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Property* p = Find(name);
    return p && p->type == Type::Texture ? Vector2(p->st.z, p->st.w) : Vector2(0);
}

// Starts from the defaults in Resolved and overrides them with what the list holds, so a Particles
// material, which has no "_Alpha" of its own, still gets opacity 1.
void Material::Resolve() {
    Resolved r;
    if (const Property* p = Find("_BaseColor"); p && p->type == Type::Color) r.baseColor = p->value;
    if (HasProperty("_Alpha")) r.alpha = GetFloat("_Alpha");
    r.glow = GetInt("_Glow");
    if (const Property* p = Find("_GlowColor"); p && p->type == Type::Color) r.glowColor = p->value;
    if (const Property* p = Find("_EmissionColor"); p && p->type == Type::Color) r.emission = p->value;
    if (HasProperty("_Smoothness")) r.smoothness = GetFloat("_Smoothness");
    if (const Property* p = Find("_MainTex"); p && p->type == Type::Texture) {
        r.st = p->st;
        r.mainTexture = p->texture.get();
    }
    _resolved = r;
}

BlendMode Material::effectiveBlend() const {
    // The two opacities multiply: "_Alpha" 0.5 with a colour alpha of 1 gives 0.5 and turns Opaque
    // into Transparent. The limit of 0.999 lets a product that rounds to just under 1 stay opaque.
    if (blend == BlendMode::Opaque && _resolved.alpha * _resolved.baseColor.a < 0.999f) return BlendMode::Transparent;
    return blend;
}

int Material::effectiveQueue() const {
    // The order of the tests matters: an explicit queue wins over everything, then a missing depth
    // test gives 4000 whatever the blending. An Opaque material faded to "_Alpha" 0.25 gets 3000.
    if (renderQueue >= 0) return renderQueue;
    if (!depthTest) return 4000;
    return effectiveBlend() == BlendMode::Opaque ? 2000 : 3000;
}

}  // namespace engine
