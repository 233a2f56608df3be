#pragma once
// The profile screen the lobby opens from the avatar button: the record and league, the display
// name (edited in place, saved when the screen closes) and the avatar grid. It closes by
// deactivating itself and tells whoever subscribed to onClosed.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "game/progress/so_player_avatar.hpp"

namespace engine {
class GameObject;
class InputField;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace gameplay {

class PlayerControl;

class UI_PlayerInfoScreen : public engine::Component {
public:
    std::vector<std::shared_ptr<SO_PlayerAvatar>> _soAvatars;
    engine::Ref<engine::UIImage> _avatarImage;
    engine::Ref<engine::InputField> _inputName;
    engine::Ref<engine::Transform> _boxGrid;
    engine::Ref<engine::Text> _txtLeague;
    engine::Ref<engine::UIImage> _leagueIcon;
    engine::Ref<engine::Text> _txtRank;
    engine::Ref<engine::Text> _txtRankPoint;
    engine::Ref<engine::Text> _txtWin;
    engine::Ref<engine::Text> _txtLose;
    engine::Ref<engine::Text> _txtWinRate;
    engine::Ref<engine::Text> _txtKill;
    engine::Ref<engine::Text> _txtHiDmg;
    engine::Ref<engine::Text> _txtHiCombo;
    engine::Ref<engine::Text> _txtCoins;
    engine::Event<> onClosed;

    static constexpr int kColumns = 5;

    void Show();
    void OnClose();
    // Stores the typed name (cleaned, see PlayerNameFilter); an unchanged name writes nothing.
    void SaveEdit();

    // The screen's template ("Lobby/PlayerInfoScreen").
    static void Build(engine::GameObject& root);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillDetails();
    void CreateAvatarBoxes();
    bool _inited = false;
    engine::Ref<PlayerControl> _pcontrol;
    bool _pcontrolFound = false;
    bool _pcontrolEnabled = false;
    engine::Event<int>::Token _avatarToken = 0;
    engine::Event<int>::Token _coinToken = 0;
};

}  // namespace gameplay
