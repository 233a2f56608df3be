#include "engine/core/game_object.hpp"
#include "game/flow/boot.hpp"
#include "game/flow/service_links.hpp"
#include "game/scenes/scenes.hpp"

namespace gameplay::scenes {

void BuildBoot(engine::Scene&) {
    auto& notification = engine::GameObject::Create("GameNotification");
    links::AddNotificationService(notification);
    auto& boot = engine::GameObject::Create("Boot").AddComponent<orvane::Boot>();
    boot._gameNotification = &notification;
}

}  // namespace gameplay::scenes
