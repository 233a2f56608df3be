#include "game/skill/skill_invisible.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_character.hpp"
#include "game/fighter/player_state.hpp"
#include "game/skill/skill.hpp"

namespace gameplay {

std::map<std::uint64_t, engine::Ref<Skill_Invisible>>& Skill_Invisible::Running() {
    static std::map<std::uint64_t, engine::Ref<Skill_Invisible>> running;
    return running;
}

Skill_Invisible* Skill_Invisible::Instance(const Player& user) {
    auto& running = Running();
    auto it = running.find(user.instanceId());
    if (it == running.end()) return nullptr;
    Skill_Invisible* effect = it->second.get();
    if (!effect || effect->destroyRequested()) {
        running.erase(it);
        return nullptr;
    }
    return effect;
}

void Skill_Invisible::Start() {
    if (!skill) skill = GetComponentInParent<Skill>();
    Skill* s = skill.get();
    Player* user = s ? s->owner() : nullptr;
    if (!user) {
        Leave();
        return;
    }
    if (Skill_Invisible* current = Instance(*user); current && current != this) {
        current->life_time += s->_lifeTime;
        Leave();
        return;
    }
    _user = user;
    _running = true;
    Running()[user->instanceId()] = this;
    transform().SetParent(&user->transform());
    user->state().invisible = true;
    if (auto* character = user->playerCharacter.get()) character->SetVisible(kOpacity);
    life_time = s->_lifeTime;
}

void Skill_Invisible::Update() {
    if (!_running || life_time < 0) return;
    life_time -= engine::Time::deltaTime();
    if (life_time < 0) End();
}

void Skill_Invisible::End() {
    _running = false;
    if (Player* user = _user.get()) {
        user->state().invisible = false;
        if (auto* character = user->playerCharacter.get()) character->SetVisible(1);
    }
    Leave();
}

void Skill_Invisible::Leave() {
    Forget();
    _running = false;
    Skill::LetPartGo(*this, skill.get());
}

void Skill_Invisible::OnDestroy() { Forget(); }

void Skill_Invisible::Forget() {
    Player* user = _user.get();
    if (!user) return;
    auto& running = Running();
    auto it = running.find(user->instanceId());
    if (it != running.end() && it->second.get() == this) running.erase(it);
    // Removed before its time (its fighter's scene went): the fighter must not stay untouchable.
    if (_running) {
        user->state().invisible = false;
        if (auto* character = user->playerCharacter.get()) character->SetVisible(1);
    }
}

}  // namespace gameplay
