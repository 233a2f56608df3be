/*
 * Leads the player along a chain of pointers laid over other screens' buttons, first in a battle
 * and then in the lobby. Loading a battle scene creates the guide, and each later scene change
 * decides what it does next: listen for the ranking screen, run the lobby routine, or destroy
 * itself. Showing a step just activates its pointer; LateUpdate then keeps that pointer on its
 * target. The pointers' buttons pass the tap on to the game manager or the lobby, while the lobby
 * routine moves forward by polling the stats tutorial flag and the stats screen's active state.
 */
#include "game/lobby/game_tutorial_guide.hpp"

#include <algorithm>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/battle/game_play.hpp"
#include "game/fighter/player_control.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_scene_manager.hpp"
#include "game/hud/hud_art.hpp"
#include "game/hud/ui_motion.hpp"
#include "game/hud/ui_ranking_screen.hpp"
#include "game/lobby/lobby_names.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/progress/stat_manager.hpp"
#include "game/widgets/ui_style.hpp"

namespace gameplay {

namespace {
using engine::GameObject;

constexpr const char* kHandIcon = "UI Icons/hand";
// In canvas units: both the size a pointer is built with and the floor Follow applies to small
// targets.
constexpr float kPointerMin = 170;
// Follow also uses this width to keep the caption inside the screen, so the box and the clamp stay
// in step.
constexpr float kCaptionWidth = 660;
constexpr float kCaptionHeight = 130;
// How far the caption sits from the target's edge: above a tab it clears the Play button, below
// a target it clears the hand.
constexpr float kCaptionAbove = 420;
constexpr float kCaptionBelow = 250;

// The first active descendant (or the object itself) with this name.
GameObject* FindActive(GameObject* root, std::string_view name) {
    // An inactive object ends the search of its whole branch. A null root is accepted, so callers
    // can pass the result of StatsScreen() unchecked.
    if (!root || !root->activeInHierarchy()) return nullptr;
    if (root->name() == name) return root;
    for (engine::Transform* c : root->transform().children())
        if (GameObject* found = FindActive(&c->gameObject(), name)) return found;
    return nullptr;
}

// Null when no lobby is live or its screen is gone; the callers treat that the same as a closed
// screen.
GameObject* StatsScreen() {
    GameLobby* lobby = GameLobby::Instance;
    return lobby ? lobby->_statsUpgradeScreen.get() : nullptr;
}

// A pointer: a tappable area laid over its target, a pulsing ring, a hand whose fingertip
// touches the target, and a caption on the side of the screen with room for it.
GameObject& BuildPointer(engine::Transform& parent, const char* name, const char* caption) {
    auto& go = GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta({kPointerMin, kPointerMin});
    auto& hit = go.AddComponent<engine::UIImage>();
    // Fully transparent, yet this is the image that takes the tap: the ring, hand and caption turn
    // their raycastTarget off so they don't get in its way.
    hit.SetColor(engine::Color(1, 1, 1, 0));
    go.AddComponent<engine::Button>();

    auto& ring = UIStyle::Image("Ring", go.transform(), UIStyle::kGold, UIStyle::Ring(), {kPointerMin, kPointerMin});
    ring.raycastTarget = false;
    auto& pulse = ring.gameObject().AddComponent<UIPulse>();
    pulse.amplitude = 0.15f;
    pulse.period = 0.8f;

    auto& hand = UIStyle::Image("Hand", go.transform(), engine::Color::white, HudArt::Icon(kHandIcon), {150, 150});
    hand.raycastTarget = false;
    // The fingertip of the picture is the pivot, so the hand rests on the target's centre.
    hand.rectTransform().SetPivot({96.f / 256.f, 1 - 26.f / 256.f});
    // The pivot is (0.375, about 0.898) of the 150-unit picture, the 1 - turning a row counted
    // from the top into a height from the bottom. With a zero offset that point lands on the
    // pointer's centre.
    hand.rectTransform().SetAnchoredPosition({0, 0});
    auto& bob = hand.gameObject().AddComponent<UIPulse>();
    bob.amplitude = 0.08f;
    bob.period = 0.6f;

    auto& box = UIStyle::PanelImage("Caption", go.transform(), UIStyle::kPanelDark.WithAlpha(0.94f),
                                    {kCaptionWidth, kCaptionHeight});
    box.SetSprite(UIStyle::Pill());
    box.raycastTarget = false;
    auto& text = UIStyle::Label("Text", box.transform(), caption, UIStyle::kSmall + 4, UIStyle::kGold, true,
                                engine::TextAnchor::MiddleCenter, {kCaptionWidth - 60, kCaptionHeight - 20});
    text.raycastTarget = false;
    go.SetActive(false);
    return go;
}
}  // namespace

// --- creation -----------------------------------------------------------------------------------

struct GuideInstaller {
    // Kept static so that Install and ResetState can take back the handler an earlier Install
    // added.
    static inline engine::Event<engine::Scene&>::Token token = 0;

    static void OnSceneLoaded(engine::Scene& scene) {
        if (GameTutorialGuide::Instance) return;
        // The guide comes with a battle (a new player's first scene is the tutorial battle), and
        // only for a player who has passed neither tutorial: one who has passed the stats
        // tutorial would see it go again at the next scene change.
        if (StatManager::tutorialPassed() || SkillManager::tutorialPassed()) return;
        const std::string& name = scene.name();
        if (name != GameSceneManager::SceneName::gamePlay) return;
        GameTutorialGuide& guide = GameTutorialGuide::Create();
        // It came with this scene: it treats the scene as the one it has just changed to.
        guide._sceneName = name;
        // In a tutorial battle this call just hides the steps; in any other battle it also
        // subscribes to the ranking screen.
        guide.OnSceneChanged("", name);
    }
};

void GameTutorialGuide::Install() {
    Instance = nullptr;  // a fresh start of the game's modules has no guide yet
    // Removing the previous handler first keeps repeated installs from creating one handler each.
    engine::SceneManager::sceneLoaded.Remove(GuideInstaller::token);
    GuideInstaller::token = engine::SceneManager::sceneLoaded.Add(&GuideInstaller::OnSceneLoaded);
}

void GameTutorialGuide::ResetState() {
    Instance = nullptr;
    engine::SceneManager::sceneLoaded.Remove(GuideInstaller::token);
    GuideInstaller::token = 0;
}

// True while even one flag is open, whereas OnSceneChanged ends the guide once even one is passed.
// With stats passed and skill still open, this returns true and the guide still goes at the next
// scene change.
bool GameTutorialGuide::TutorialsPending() { return !StatManager::tutorialPassed() || !SkillManager::tutorialPassed(); }

// Everything is parented to the canvas root, which is what lets HideAllStep switch off the
// blocker, the pointers and the bubble by walking the root's children.
GameTutorialGuide& GameTutorialGuide::Create() {
    engine::Canvas& canvas = engine::ui::CreateCanvas(kName, kSortingOrder);
    GameObject& root = canvas.gameObject();
    auto& guide = root.AddComponent<GameTutorialGuide>();

    auto& block = UIStyle::Image("BlockTouch", root.transform(), engine::Color(0, 0, 0, 0.0f),
                                 engine::Sprite::White(), {100, 100});
    block.rectTransform().Stretch();
    block.gameObject().SetActive(false);
    guide._blockTouch = &block.gameObject();

    guide._goLobby = &BuildPointer(root.transform(), "GoLobby", "Back to the lobby!");
    guide._goStats = &BuildPointer(root.transform(), "GoStats", "Make your fighter stronger!");
    guide._closeStats = &BuildPointer(root.transform(), "CloseStats", "Well done! Back to the lobby");
    guide._goSkill = &BuildPointer(root.transform(), "GoSkill", "Now get new skills!");
    // The click handlers hold this reference and test it before use, so a tap that arrives after
    // the guide is gone does nothing.
    engine::Ref<GameTutorialGuide> self = &guide;
    auto wire = [self](GameObject* pointer, void (GameTutorialGuide::*action)()) {
        pointer->GetComponent<engine::Button>()->onClick.Add([self, action] {
            if (self) (self.get()->*action)();
        });
    };
    wire(guide._goLobby.get(), &GameTutorialGuide::GotoLobby);
    wire(guide._goStats.get(), &GameTutorialGuide::GotoStats);
    wire(guide._closeStats.get(), &GameTutorialGuide::CloseStatsScreen);
    wire(guide._goSkill.get(), &GameTutorialGuide::GotoSkill);

    // The shop hint: a bubble over the shop tab that lets taps through to it.
    auto& bubble = UIStyle::PanelImage("CheckShopBubble", root.transform(), UIStyle::kGold, {560, 120});
    bubble.SetSprite(UIStyle::Pill());
    bubble.raycastTarget = false;
    auto& tip = UIStyle::Image("Tip", bubble.transform(), UIStyle::kGold, UIStyle::Arrow(), {70, 70});
    tip.raycastTarget = false;
    // The tip sits 160 to the right of the bubble's centre; OnLobbyState shifts the bubble left by
    // the same 160 to bring the tip over the tab. Change both together.
    tip.rectTransform().SetAnchoredPosition({160, -78});
    tip.transform().SetLocalEulerAngles({0, 0, -90});
    auto& hint = UIStyle::Label("Text", bubble.transform(), "Check out the SHOP!", UIStyle::kBody, UIStyle::kPanelDark,
                                true, engine::TextAnchor::MiddleCenter, {520, 100});
    hint.raycastTarget = false;
    bubble.gameObject().AddComponent<UIPulse>().amplitude = 0.05f;
    bubble.gameObject().SetActive(false);
    guide._checkShopBubble = &bubble.gameObject();
    return guide;
}

// --- life ---------------------------------------------------------------------------------------

void GameTutorialGuide::Start() {
    // OnEnable claims Instance only when it is empty, so a second guide finds the first one here
    // and removes itself. OnDestroy compares before clearing, so the first guide stays registered.
    if (Instance && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    // The guide has to outlive the battle scene, because its next steps are in the lobby.
    if (TutorialsPending()) engine::DontDestroyOnLoad(gameObject());
    if (!_started) HideAllStep();
    _started = true;
}

void GameTutorialGuide::OnEnable() {
    // Claimed here rather than waiting for Start, so the installer's check already sees this
    // guide.
    if (!Instance) Instance = this;
    if (_sceneName.empty()) _sceneName = engine::SceneManager::GetActiveScene().name();
    // Enabling again replaces the scene handler instead of adding a second one.
    engine::SceneManager::sceneLoaded.Remove(_sceneToken);
    engine::Ref<GameTutorialGuide> self = this;
    _sceneToken = engine::SceneManager::sceneLoaded.Add([self](engine::Scene& scene) {
        if (!self) return;
        // A copy, because _sceneName is overwritten on the next line while OnSceneChanged still
        // needs the old name.
        const std::string old = self->_sceneName;
        self->_sceneName = scene.name();
        self->OnSceneChanged(old, scene.name());
    });
}

// The lobby state subscription is not dropped here; it ends at a scene change, in OnLobbyState or
// in OnDestroy.
void GameTutorialGuide::OnDisable() {
    engine::SceneManager::sceneLoaded.Remove(_sceneToken);
    _sceneToken = 0;
    DropRankingSubscription();
}

void GameTutorialGuide::OnDestroy() {
    DropRankingSubscription();
    DropLobbySubscription();
    // Once OnLobbyState has moved the bubble under the lobby's interface, it no longer goes down
    // with this object and has to be destroyed separately.
    if (_checkShopBubble && !_checkShopBubble->transform().IsChildOf(&transform())) engine::Destroy(_checkShopBubble.get());
    if (Instance == this) Instance = nullptr;
}

void GameTutorialGuide::OnSceneChanged(const std::string& oldName, const std::string& newName) {
    engine::Log::Info("{}/{}", oldName, newName);
    if (StatManager::tutorialPassed() || SkillManager::tutorialPassed()) {
        engine::Destroy(&gameObject());
        return;
    }
    // This also switches off the touch blocker. A Blocked wait cut short by StopAllRoutines never
    // reaches its own unblocking, so without this the screen could stay blocked. It must come
    // before LobbyRoutine starts, since that turns the blocker on again.
    HideAllStep();
    DropLobbySubscription();
    if (newName == GameSceneManager::SceneName::lobby) {
        StopAllRoutines();
        StartRoutine(LobbyRoutine());
    } else if (newName == GameSceneManager::SceneName::gamePlay) {
        StopAllRoutines();
        // Dropping first keeps two battles in a row from leaving an extra handler whose token has
        // been overwritten.
        DropRankingSubscription();
        if (!GamePlay::isTutorial()) _rankingToken = GamePlay::event_OnRankingScreen.Add(this, &GameTutorialGuide::PointToLobby);
    }
}

// A token of 0 means not subscribed, so this can be called at any time and more than once.
void GameTutorialGuide::DropRankingSubscription() {
    if (_rankingToken) GamePlay::event_OnRankingScreen.Remove(_rankingToken);
    _rankingToken = 0;
}

void GameTutorialGuide::DropLobbySubscription() {
    if (_stateToken) GameLobby::event_StateChanged.Remove(_stateToken);
    _stateToken = 0;
}

// --- steps --------------------------------------------------------------------------------------

bool GameTutorialGuide::_isBlockTouch() const { return _blockTouch && _blockTouch->activeSelf(); }

void GameTutorialGuide::_isBlockTouch(bool block) {
    if (_blockTouch) _blockTouch->SetActive(block);
}

GameObject* GameTutorialGuide::pointer(Step step) const {
    switch (step) {
        case Step::GotoLobby: return _goLobby.get();
        case Step::GotoStats: return _goStats.get();
        case Step::CloseStatsScreen: return _closeStats.get();
        case Step::GotoSkill: return _goSkill.get();
    }
    return nullptr;
}

void GameTutorialGuide::ShowStep(Step step) {
    if (GameObject* p = pointer(step)) {
        p->SetActive(true);
        LateUpdate();  // on its target from the first frame it is drawn
    }
}

void GameTutorialGuide::HideStep(Step step) {
    if (GameObject* p = pointer(step)) p->SetActive(false);
}

bool GameTutorialGuide::StepShown(Step step) const {
    GameObject* p = pointer(step);
    return p && p->activeSelf();
}

void GameTutorialGuide::HideAllStep() {
    // The shop bubble is covered only until it is moved to the lobby's interface; after that it is
    // no longer a child.
    for (engine::Transform* c : transform().children()) c->gameObject().SetActive(false);
}

void GameTutorialGuide::PointToLobby() {
    // One shot per battle: a second ranking-screen event would otherwise start another delayed
    // pointer.
    DropRankingSubscription();
    StartRoutine(DelayedPointToLobby());
}

// The blocker stays on if the routine is stopped during the wait; HideAllStep is what clears it
// then.
engine::Routine GameTutorialGuide::Blocked(float seconds) {
    _isBlockTouch(true);
    // Real time: the ranking screen or a screen may pause the game.
    co_await engine::WaitRealtime(seconds);
    _isBlockTouch(false);
}

engine::Routine GameTutorialGuide::DelayedPointToLobby() {
    co_await Blocked(kPointToLobbyDelay);
    ShowStep(Step::GotoLobby);
}

void GameTutorialGuide::GotoLobby() {
    HideStep(Step::GotoLobby);
    if (GameManager::Instance)
        GameManager::Instance->GoToLobby();
    else
        engine::Log::Warning("[tutorial] no game manager to go to the lobby");
}

// The order is: 0.5 s blocked, stats pointer until the stats flag is passed, 1.2 s blocked, close
// pointer until the stats screen is inactive, 0.25 s blocked, skill pointer. The routine ends
// there, and GotoSkill carries on from the tap.
engine::Routine GameTutorialGuide::LobbyRoutine() {
    co_await Blocked(kLobbyDelay);
    ShowStep(Step::GotoStats);
    co_await engine::NextFrame();
    // Looked up once, a frame after the pointer is shown; if no control exists by then, nothing is
    // switched off.
    if (auto* control = GameObject::FindObjectOfType<PlayerControl>()) control->gameObject().SetActive(false);
    while (!StatManager::tutorialPassed()) co_await engine::NextFrame();
    // GotoStats hides the pointer on a tap; this covers the flag being passed without one.
    HideStep(Step::GotoStats);
    co_await Blocked(kStatsPassedDelay);
    ShowStep(Step::CloseStatsScreen);
    while (StatsScreen() && StatsScreen()->activeSelf()) co_await engine::NextFrame();
    // The wait before this ends however the screen was closed, and also when the lobby is gone, so
    // the pointer may still be showing.
    HideStep(Step::CloseStatsScreen);
    co_await Blocked(kStatsClosedDelay);
    ShowStep(Step::GotoSkill);
}

void GameTutorialGuide::GotoStats() {
    HideStep(Step::GotoStats);
    if (GameLobby* lobby = GameLobby::Instance) lobby->OnPressStats();
}

void GameTutorialGuide::CloseStatsScreen() {
    // The stats screen's back action: the lobby sees its root go and brings the main view back.
    if (GameObject* stats = StatsScreen()) stats->SetActive(false);
    HideStep(Step::CloseStatsScreen);
}

void GameTutorialGuide::GotoSkill() {
    HideStep(Step::GotoSkill);
    GameLobby* lobby = GameLobby::Instance;
    if (!lobby) return;
    lobby->OnPressSkill();
    // Subscribing follows the press on purpose: OnLobbyState takes any state but Lobby as the end
    // of the guide, so a state raised during OnPressSkill must not reach it. Dropping the old
    // token first keeps a single subscription.
    DropLobbySubscription();
    _stateToken = GameLobby::event_StateChanged.Add(this, &GameTutorialGuide::OnLobbyState);
}

void GameTutorialGuide::OnLobbyState(GameLobby::State state) {
    if (state == GameLobby::State::Lobby && _checkShopBubble) {
        // The hint stays with the lobby: it goes with the scene, not with the guide.
        GameObject* lobbyUI = GameObject::Find(LobbyNames::kUI);
        GameObject* shop = GameObject::Find(LobbyNames::kPathShop);
        // If either object can't be found the bubble stays hidden, but the subscription remains
        // and the next return to the lobby tries again.
        if (lobbyUI && shop) {
            _checkShopBubble->transform().SetParent(&lobbyUI->transform(), false);
            _checkShopBubble->SetActive(true);
            // The bubble has just been activated under a new parent, so layout is brought up to
            // date before positions and scale are read.
            engine::UISystem::ForceLayout();
            const engine::Vector3 at = shop->transform().position();
            const float scale = shop->transform().lossyScale().x;
            // Over the tab, its tip on the tab's top edge, inside the screen's right edge.
            const float halfWidth = 280 * scale;
            // With scale 1 and a 1080-wide screen the limit is 1080 - 280 - 12 = 788. A tab at x
            // 900 puts the bubble at 740 and its tip at 900; a tab at 1000 would ask for 840 and
            // gets 788, leaving the tip at 948, a little left of the tab's centre.
            const float x = std::min(at.x - 160 * scale, static_cast<float>(engine::Screen::width()) - halfWidth - 12 * scale);
            _checkShopBubble->transform().SetPosition({x, at.y + 220 * scale, at.z});
        }
        return;
    }
    // Reached when the player opens something else after the skill step, or when the bubble no
    // longer exists: the hint and the guide both end here.
    DropLobbySubscription();
    if (_checkShopBubble) engine::Destroy(_checkShopBubble.get());
    engine::Destroy(&gameObject());
}

// --- placement ----------------------------------------------------------------------------------

void GameTutorialGuide::Follow(GameObject* p, GameObject* target) {
    if (!p || !p->activeSelf()) return;
    // A pointer whose button is out of sight (a screen covers the tabs) waits unseen and takes no
    // touches, so it never hangs over the screen the player opened instead.
    auto* group = p->GetComponent<engine::CanvasGroup>();
    if (!group) group = &p->AddComponent<engine::CanvasGroup>();
    const bool targetShown = target && target->activeInHierarchy();
    // Hidden through the group and not with SetActive, because LateUpdate follows only pointers
    // whose activeSelf is true. A deactivated pointer would not reappear when its target does, and
    // StepShown would report the step as gone.
    group->alpha = targetShown ? 1.0f : 0.0f;
    group->blocksRaycasts = targetShown;
    group->interactable = targetShown;
    if (!targetShown) return;
    auto* rt = p->GetComponent<engine::RectTransform>();
    engine::GameObject* caption = nullptr;
    for (engine::Transform* c : p->transform().children())
        if (c->gameObject().name() == "Caption") caption = &c->gameObject();
    if (!rt) return;
    engine::UISystem::ForceLayout();
    // World units per canvas unit. Corners and screen sizes are in world units, while sizes and
    // anchored positions are in canvas units, hence the divisions below; the floor keeps them from
    // dividing by zero.
    const float scale = std::max(0.01f, transform().lossyScale().x);
    const float screenW = static_cast<float>(engine::Screen::width());
    const float screenH = static_cast<float>(engine::Screen::height());
    // Used when the target has no RectTransform: the middle of the screen at 30% of its height, at
    // the minimum size.
    engine::Vector2 centre{screenW * 0.5f, screenH * 0.3f};
    engine::Vector2 size{kPointerMin, kPointerMin};
    if (auto* trt = target ? target->GetComponent<engine::RectTransform>() : nullptr) {
        engine::Vector3 corners[4];
        trt->GetWorldCorners(corners);
        centre = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        // At scale 0.5, a target 300 wide on screen gives 600 canvas units, while one 60 wide
        // gives 120 and is raised to 170.
        size = {std::max(kPointerMin, (corners[2].x - corners[0].x) / scale),
                std::max(kPointerMin, (corners[2].y - corners[0].y) / scale)};
    }
    rt->SetSizeDelta(size);
    p->transform().SetPosition({centre.x, centre.y, 0});
    if (!caption) return;
    // Above a target in the lower half of the screen, in the middle (clear of the side buttons);
    // below one in the upper half, never past the screen's sides.
    const bool above = centre.y < screenH * 0.5f;
    // Measured from the pointer's centre: for a 170-high pointer the caption sits at 85 + 420 =
    // 505 above, or at -(85 + 250) = -335 below.
    const float y = above ? size.y * 0.5f + kCaptionAbove : -(size.y * 0.5f + kCaptionBelow);
    const float half = kCaptionWidth * 0.5f * scale + 16 * scale;
    // With scale 1 and a 1080-wide screen, half is 346 and the caption's centre stays between 346
    // and 734, so a target at 950 gets 734, an offset of -216. The inner min and max keep the
    // clamp's bounds in order on a narrow screen: at 600 wide both become 300 and the caption is
    // centred.
    const float wantX = above ? screenW * 0.5f
                              : std::clamp(centre.x, std::min(half, screenW * 0.5f), std::max(screenW - half, screenW * 0.5f));
    if (auto* crt = caption->GetComponent<engine::RectTransform>()) crt->SetAnchoredPosition({(wantX - centre.x) / scale, y});
}

// Targets are looked up again every frame rather than stored, since screens open, close and go
// away with their scene while a pointer is waiting. A target that isn't found is passed on as
// null, and Follow then hides the pointer until it turns up.
void GameTutorialGuide::LateUpdate() {
    if (_goLobby && _goLobby->activeSelf()) {
        GameObject* button = nullptr;
        if (auto* ranking = GameObject::FindObjectOfType<utils::UI_RankingScreen>()) button = FindActive(&ranking->gameObject(), "BtnLobby");
        Follow(_goLobby.get(), button);
    }
    if (_goStats && _goStats->activeSelf()) Follow(_goStats.get(), GameObject::Find(LobbyNames::kPathStats));
    if (_closeStats && _closeStats->activeSelf()) {
        GameObject* stats = StatsScreen();
        GameObject* back = FindActive(stats, "BtnBack");
        // A placeholder stats screen has a close button in place of the back button, so that is
        // the second choice.
        if (!back) back = FindActive(stats, LobbyNames::kCloseButton);
        Follow(_closeStats.get(), back);
    }
    if (_goSkill && _goSkill->activeSelf()) Follow(_goSkill.get(), GameObject::Find(LobbyNames::kPathSkill));
}

}  // namespace gameplay
