/*
 * Makes an AI controller from the registered template, binds it to a fighter and leaves it
 * inactive. The returned handle's closures hold a Ref and look it up at each call, so they do
 * nothing once the controller is gone.
 */
#include "game/ai/ai_module.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "game/ai/ai_control.hpp"
#include "game/battle/battle_hooks.hpp"
#include "game/fighter/player.hpp"

namespace gameplay {

void AIModule::Register() { AIControl::RegisterTemplate(); }

AIHandle AIModule::CreateAI(Player& fighter, const std::string& name, bool canUseSkill, float responseTime) {
    AIHandle handle;
    engine::GameObject* g = engine::Instantiate(AIControl::kTemplate);
    AIControl* ai = g ? g->GetComponent<AIControl>() : nullptr;
    // The handle is still empty here and converts to false, which tells the caller that no
    // controller was made.
    if (!ai) return handle;
    ai->InitPlayer(&fighter);
    g->SetName(name);
    ai->m_canUseSkill = canUseSkill;
    ai->m_responseTime = responseTime;
    g->SetActive(false);
    engine::Ref<AIControl> ref(ai);
    handle.control = ai;
    handle.play = [ref] {
        if (AIControl* a = ref.get()) a->Play();
    };
    handle.stop = [ref] {
        if (AIControl* a = ref.get()) a->Stop();
    };
    return handle;
}

}  // namespace gameplay
