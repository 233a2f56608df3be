#pragma once
// Leads a new player, after the first real ranked battle, from the ranking screen to the lobby,
// into the stats screen (the first attack upgrade is free there), out of it again and on to the
// skill screen, then points at the shop. One pointer shows at a time; a full-screen blocker
// swallows every touch in the short waits between them. The guide keeps no progress of its own:
// it follows the stats and skill tutorial flags, lives across scene changes while either is open
// and goes at the first scene change after the stats tutorial is passed.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/lobby/game_lobby.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace gameplay {

class GameTutorialGuide : public engine::Component {
public:
    enum class Step { GotoLobby = 0, GotoStats = 1, CloseStatsScreen = 2, GotoSkill = 3 };

    static constexpr const char* kName = "GameTutorialGuide";
    static constexpr float kPointToLobbyDelay = 2.0f;
    static constexpr float kLobbyDelay = 0.5f;
    static constexpr float kStatsPassedDelay = 1.2f;
    static constexpr float kStatsClosedDelay = 0.25f;
    // Over the lobby's screens, the ranking screen and the tutorial panels.
    static constexpr int kSortingOrder = 40;

    // The live guide (null when none).
    static inline GameTutorialGuide* Instance = nullptr;

    engine::Ref<engine::GameObject> _blockTouch;
    engine::Ref<engine::GameObject> _goLobby;
    engine::Ref<engine::GameObject> _goStats;
    engine::Ref<engine::GameObject> _closeStats;
    engine::Ref<engine::GameObject> _goSkill;
    engine::Ref<engine::GameObject> _checkShopBubble;

    bool _isBlockTouch() const;
    void _isBlockTouch(bool block);

    // The pointers' buttons.
    void GotoLobby();
    void GotoStats();
    void CloseStatsScreen();
    void GotoSkill();

    void ShowStep(Step step);
    void HideStep(Step step);
    void HideAllStep();
    bool StepShown(Step step) const;

    // The battle's ranking-screen callback.
    void PointToLobby();

    // Whether a new player still has a tutorial ahead (either flag not passed).
    static bool TutorialsPending();
    // The guide object with its blocker, pointers and shop hint, in the active scene.
    static GameTutorialGuide& Create();
    // Puts a guide into the first battle loaded while neither tutorial is passed.
    static void Install();
    static void ResetState();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    friend struct GuideInstaller;
    void OnSceneChanged(const std::string& oldName, const std::string& newName);
    void OnLobbyState(GameLobby::State state);
    void DropRankingSubscription();
    void DropLobbySubscription();
    void Follow(engine::GameObject* pointer, engine::GameObject* target);
    engine::GameObject* pointer(Step step) const;
    engine::Routine DelayedPointToLobby();
    engine::Routine LobbyRoutine();
    engine::Routine Blocked(float seconds);

    std::string _sceneName;
    engine::Event<engine::Scene&>::Token _sceneToken = 0;
    engine::Event<>::Token _rankingToken = 0;
    engine::Event<GameLobby::State>::Token _stateToken = 0;
    bool _started = false;
};

}  // namespace gameplay
