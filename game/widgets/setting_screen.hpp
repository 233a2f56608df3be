#pragma once
// The settings: a gear button that opens a panel (pausing the game) with the sound-effects,
// music and vibration switches and, in battle, a restart button that asks first. The same screen
// serves the lobby, where the restart button is left out.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Toggle;
}  // namespace engine

namespace gameplay {

class PopupConfirm;

class SettingScreen : public engine::Component {
public:
    static constexpr const char* kPath = "UI/SettingScreen";
    static constexpr int kRaisedSortingOrder = 10;

    engine::Ref<engine::GameObject> _settingPanel;
    engine::Ref<engine::Button> _restartButton;
    engine::Ref<engine::Toggle> _toggleSFX;
    engine::Ref<engine::Toggle> _toggleBGM;
    engine::Ref<engine::Toggle> _toggleVibration;
    std::string pf_popupConfirm = "UI/PopupConfirm";
    engine::Ref<PopupConfirm> _popupConfirm;

    void ShowSettingPanel();
    void HideSettingPanel();
    void RestartBattle();
    void ToggleSFX(bool on);
    void ToggleBGM(bool on);
    void ToggleVibration(bool on);

    bool isPanelShown() const;
    int sortOrder() const { return _sortOrder; }

    // The template: the gear at the top right and the panel. `withRestart` adds the restart
    // button (the battle's copy).
    static void Build(engine::GameObject& root, bool withRestart);
    // "UI/SettingScreen" (with restart) and "UI/SettingScreenLobby" (without).
    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    engine::Canvas* canvas() const;
    int _sortOrder = 0;
    bool _started = false;
    float _resumeScale = 1;  // the time scale when the panel opened
    bool _applying = false;
};

}  // namespace gameplay
