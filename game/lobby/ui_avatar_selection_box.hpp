#pragma once
// One avatar of the profile's grid: the picture and what it takes: a tap to choose it when it is
// usable, otherwise a rewarded ad or its price in coins to unlock it.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/progress/so_player_avatar.hpp"

namespace engine {
class Button;
class GameObject;
class Transform;
class UIImage;
}  // namespace engine

namespace gameplay {

class UI_TextPrice;

class UI_AvatarSelectionBox : public engine::Component {
public:
    static inline UI_AvatarSelectionBox* _lastSelected = nullptr;
    static constexpr float kWidth = 172;
    static constexpr float kHeight = 240;

    engine::Ref<engine::UIImage> image;
    engine::Ref<engine::Button> _btnAd;
    engine::Ref<engine::Button> _btnCoins;
    engine::Ref<UI_TextPrice> _txtPrice;
    engine::Ref<engine::Button> _btnSelect;
    engine::Ref<engine::GameObject> _selectedBox;

    const std::shared_ptr<SO_PlayerAvatar>& soAvatar() const { return _soAvatar; }
    void SetSoAvatar(std::shared_ptr<SO_PlayerAvatar> avatar);
    void OnSetAvatar();
    void OnGetByAds();
    void OnGetByCoins();
    void UpdateCondition();
    bool isSelected() const { return _lastSelected == this; }

    // The pulse of a picture that was just unlocked: up to 1.2 and back.
    static void Pulse(engine::Transform& t);
    static UI_AvatarSelectionBox& Create(engine::Transform& parent);
    static void ResetState() { _lastSelected = nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Get();
    void Select();
    void Unselect();
    std::shared_ptr<SO_PlayerAvatar> _soAvatar;
};

}  // namespace gameplay
