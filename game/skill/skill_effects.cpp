#include "game/skill/skill_effects.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/builtin_sounds.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/particle_system.hpp"
#include "game/flow/audio_manager.hpp"
#include "game/skill/kept_copies.hpp"
#include "game/skill/skill_effect_life.hpp"

namespace gameplay {

namespace {
std::shared_ptr<engine::SoundBank>& Bank() {
    static std::shared_ptr<engine::SoundBank> bank;
    return bank;
}
// The skills' own sounds, added to whichever bank plays them.
constexpr const char* kSkillSounds = "Skills/skill_sounds";
const engine::SoundBank*& BankWithSkillSounds() {
    static const engine::SoundBank* bank = nullptr;
    return bank;
}
// Uses of an effect overlap (an impact per hit, the muzzle flash of the next use while the last
// one fades): copies made ahead for each.
constexpr int kCopiesAhead = 2;

// Effects are shown and stopped many times a fight: their particle systems are gathered into
// one list that keeps its room.
std::vector<engine::ParticleSystem*>& ParticleSystemsOf(engine::GameObject& effect) {
    static std::vector<engine::ParticleSystem*> found;
    found.clear();
    effect.GetComponentsInChildren(found, true);
    return found;
}

// Never destroyed: its references may outlive the engine's own statics.
KeptCopies& Kept() {
    static KeptCopies* kept = [] {
        auto* k = new KeptCopies;
        k->keepable = [](const engine::GameObject& root) { return root.GetComponent<SkillEffectLife>() != nullptr; };
        k->made = [](engine::GameObject& root) {
            root.GetComponent<SkillEffectLife>()->kept = true;
            ParticleSystemsOf(root);  // the list takes its room for this effect now, not at a show
        };
        return k;
    }();
    return *kept;
}

}  // namespace

SkillEffects::Held::Held(engine::GameObject* effect) : _effect(effect) {
    if (auto* life = effect ? effect->GetComponent<SkillEffectLife>() : nullptr) _use = life->use();
}

engine::GameObject* SkillEffects::Held::get() const {
    engine::GameObject* e = _effect.get();
    if (!e || !e->activeSelf()) return nullptr;
    auto* life = e->GetComponent<SkillEffectLife>();
    return !life || life->use() == _use ? e : nullptr;
}

void SkillEffects::Prepare(std::string_view path) {
    if (!path.empty()) Kept().Prepare(path, kCopiesAhead);
}

void SkillEffects::PrepareForUser(std::string_view path, float showEvery, float showFor) {
    if (path.empty()) return;
    KeptCopies& kept = Kept();
    const int before = kept.alive(path);
    kept.Prepare(path, kCopiesAhead);
    int need = 1;
    const engine::GameObject* copy = kept.anyCopy(path);
    const auto* life = copy ? copy->GetComponent<SkillEffectLife>() : nullptr;
    if (showEvery > 0 && showFor > 0 && life && life->seconds > 0) {
        // Each show lasts the effect's life; a new one comes every showEvery, for showFor at most.
        const float onShow = std::min(life->seconds, showFor);
        need = static_cast<int>(std::ceil(onShow / showEvery)) + 1;
    }
    kept.Prepare(path, std::max(kCopiesAhead, before + need));
}

void SkillEffects::Release(engine::GameObject* effect) {
    if (effect && !Kept().Park(*effect)) engine::Destroy(effect);
}

engine::GameObject* SkillEffects::Show(std::string_view path, engine::Vector3 position, engine::Quaternion rotation) {
    if (path.empty()) return nullptr;
    engine::GameObject* effect =
        Kept().knows(path) ? Kept().Take(path, position, rotation) : engine::Instantiate(path, position, rotation);
    if (!effect) return nullptr;
    for (auto* ps : ParticleSystemsOf(*effect)) ps->Play(false);
    return effect;
}

void SkillEffects::StopEmitting(engine::GameObject* effect) {
    if (!effect) return;
    for (auto* ps : ParticleSystemsOf(*effect)) ps->Stop(false);
}

void SkillSound::SetBank(std::shared_ptr<engine::SoundBank> bank) { Bank() = std::move(bank); }

void SkillSound::Play(std::string_view name, float volume) {
    AudioManager* audio = AudioManager::Instance;
    if (name.empty() || !audio) return;
    auto& bank = Bank();
    if (!bank) {
        bank = std::make_shared<engine::SoundBank>();
        engine::AddBuiltinSounds(*bank);
    }
    if (BankWithSkillSounds() != bank.get()) {
        BankWithSkillSounds() = bank.get();
        if (auto text = engine::Resources::LoadText(kSkillSounds)) bank->AddJson(*text, kSkillSounds);
    }
    if (auto clip = bank->Get(name)) audio->PlayOneShot(clip, volume);
}

}  // namespace gameplay
