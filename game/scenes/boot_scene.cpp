#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/boot.hpp"
#include "game/flow/service_links.hpp"
#include "game/scenes/loading_screen_view.hpp"
#include "game/scenes/scenes.hpp"

namespace gameplay::scenes {

void BuildBoot(engine::Scene&) {
    // The first thing a player sees: the game's name over the loading art, not a black window.
    auto& splash = engine::GameObject::Create("BootSplash");
    const LoadingScreenView view = BuildLoadingScreenView(splash);
    if (view.iconHome) view.iconHome->SetActive(false);
    if (view.waitForOpponents) view.waitForOpponents->SetActive(false);
    if (engine::Transform* label = splash.transform().Find("Label"))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText("SLINGBRAWL");

    auto& notification = engine::GameObject::Create("GameNotification");
    links::AddNotificationService(notification);
    auto& boot = engine::GameObject::Create("Boot").AddComponent<orvane::Boot>();
    boot._gameNotification = &notification;
}

}  // namespace gameplay::scenes
