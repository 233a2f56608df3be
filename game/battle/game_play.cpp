// The battle controller's first half: creation, the god-mode offer gate, the fighters' set-up and
// the start of the battle.
#include "game/battle/game_play.hpp"

#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_settings.hpp"
#include "game/battle/camera_target_group_control.hpp"
#include "game/battle/empty_skill_slots.hpp"
#include "game/battle/game_camera_manager.hpp"
#include "game/battle/i_battle_ui.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_control.hpp"
#include "game/fighter/player_effect.hpp"
#include "game/fighter/player_equipment.hpp"
#include "game/fighter/player_event.hpp"
#include "game/fighter/player_state.hpp"
#include "game/flow/audio_manager.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/ports/battle_port.hpp"
#include "game/ports/skill_port.hpp"
#include "game/battle/battle_trace.hpp"
#include "game/battle/battle_reward.hpp"
#include "game/progress/abandoned_battle.hpp"
#include "game/progress/equipment.hpp"
#include "game/progress/player_info.hpp"
#include "game/progress/skill_manager.hpp"
#include "game/progress/stat_manager.hpp"
#include "game/stage/game_stage.hpp"

namespace gameplay {

namespace {
// Start slots the stage offers; a battle of more fighters would have nowhere to put them.
constexpr int kMinFighters = 2;
constexpr int kMaxFighters = 4;

// The flag is a static of the calling code, so each message is logged once per run of the program,
// not once per battle or fighter.
void SayOnce(bool& said, const char* text) {
    if (!said) engine::Log::Warning("{}", text);
    said = true;
}
}  // namespace

bool GamePlay::isTutorial() { return GamePlayManager::isTutorial; }

// --- lifecycle ------------------------------------------------------------------------------------

void GamePlay::Awake() {
    // A second battle removes itself. Start and OnDestroy test Instance as well, so the spare one
    // neither starts a battle nor clears the state of the first.
    if (Instance && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    // Published at once: the stage's hazards and the fighters ask for the battle as they start.
    IBattle::SetCurrent(this);
    IStageBattle::SetCurrent(this);
}

void GamePlay::Start() {
    if (Instance != this) return;
    // Subscribed before the scene routine starts, so the trace is already listening when the
    // fighters are made.
    BattleTrace::FollowHub();
    StartRoutine(SceneStart());
}

void GamePlay::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    // The ports are emptied only if they still point here; another battle may have published
    // itself since.
    if (IBattle::Current() == this) IBattle::SetCurrent(nullptr);
    if (IStageBattle::Current() == this) IStageBattle::SetCurrent(nullptr);
    event_GameOver.Clear();
    event_BattleStart.Clear();
    // Empties the hub for all listeners, including the trace's handlers, which nothing else
    // removes.
    player::PlayerEvent::ClearAllEvents();
    if (AudioManager::Instance) AudioManager::Instance->StopBGM();
    // Leaving in the middle of a final blow must not leave the next scene in slow motion and dark.
    if (_finalBlow.IsRunning()) {
        // The final blow's routine did not reach its end, so the time scale and the saved sky
        // exposure are put back here.
        engine::Time::SetTimeScale(1);
        if (auto& sky = engine::RenderSettings::skybox()) sky->SetFloat("_Exposure", _savedExposure);
    }
}

// Finds the interface, then holds the whole set-up back until a god-mode offer, if one was shown,
// is closed. No fighter exists before Init runs at the end.
engine::Routine GamePlay::SceneStart() {
    engine::Log::Info("gp round count {}", GamePlayManager::rankedPlayCount);
    _gameplayUI = engine::GameObject::FindObjectOfType<IBattleUI>();
    if (!_gameplayUI) engine::Log::Warning("[gameplay] no battle interface in the scene; the battle runs without one");
    if (auto* hud = ui()) hud->ShowSetting(false);
    if (!isTutorial()) {
        engine::Log::Info("godmode {}", GamePlayManager::godmodeCount);
        // Offered only when no god-mode battles are left; a count above zero is used up in
        // SetPlayer instead.
        if (GamePlayManager::godmodeCount == 0) {
            engine::Ref<engine::GameObject> offer = ui() ? ui()->ShowGodModePopup() : nullptr;
            // The offer pauses the game while it is open, so this looks frame by frame. The wait is
            // named: GCC 12 destroys a temporary awaitable's captures twice when the capture has a
            // destructor (the Ref's control block here).
            if (offer) {
                // The wait ends when the Ref goes empty, so the popup has to be destroyed, not
                // just hidden, for the battle to go on.
                auto closed = engine::WaitUntil([offer] { return !offer; });
                co_await closed;
            }
        }
    }
    Init();
}

// --- set-up ---------------------------------------------------------------------------------------

void GamePlay::Init() {
    if (auto* hud = ui()) {
        hud->ShowSetting(true);
        hud->ShowLifePanel(false);
    }
    // Must come before CreateAllPlayers: it clears the camera's target group and makes the stage
    // entry 0, and the fighters are then added behind it.
    if (auto* cam = GameCameraManager::Instance()) cam->Init();
    CreateAllPlayers();
    if (playerCount() < kMinFighters) {
        // Releasing a lone fighter would hand out a win nobody fought for.
        engine::Log::Error("[gameplay] only {} fighter(s) could be made; the battle does not start", playerCount());
        return;
    }
    if (AudioManager::Instance) AudioManager::Instance->PlayRandomBGM(0.2f);
    // Everyone but one has to go out: four fighters give a target of 3. It is set only now because
    // CreateAllPlayers may have changed the count.
    _killTarget = _playerCount - 1;
    _killCount = 0;
    _ready = true;
    StartRoutine(DelayPreStart());
}

engine::Routine GamePlay::DelayPreStart() {
    co_await engine::Wait(kPreStartSeconds);
    PreStartBattle();
}

// Settles the number of fighters, deals out the start positions and then makes the fighters in
// order of id. Id 0 is the player and the rest are opponents.
void GamePlay::CreateAllPlayers() {
    _playerList.clear();
    _playerCount = GamePlayManager::totalPlayers;
    if (_playerCount < kMinFighters || _playerCount > kMaxFighters) {
        // One fighter becomes 2 and six become 4.
        int fixed = _playerCount < kMinFighters ? kMinFighters : kMaxFighters;
        engine::Log::Warning("[gameplay] a battle of {} fighters cannot be fought; {} fight instead", _playerCount, fixed);
        _playerCount = fixed;
    }

    // The index is a fighter's id and the value is its start position; in the tutorial the two
    // stay equal.
    std::vector<int> slots(static_cast<std::size_t>(_playerCount));
    for (int i = 0; i < _playerCount; ++i) slots[static_cast<std::size_t>(i)] = i;
    if (!isTutorial()) {
        for (int i = 0; i < _playerCount; ++i) {
            // A shuffle that swaps each place with itself or a later one. From 0, 1, 2 with j = 2
            // and then j = 1 it gives 2, 1, 0, so the player starts at position 2.
            int j = engine::Random::Range(i, _playerCount);
            std::swap(slots[static_cast<std::size_t>(i)], slots[static_cast<std::size_t>(j)]);
        }
    }

    for (int id = 0; id < _playerCount; ++id) {
        engine::GameObject* go = engine::Instantiate(PF_Player);
        Player* fighter = go ? go->GetComponent<Player>() : nullptr;
        if (!fighter) {
            engine::Log::Error("[gameplay] the fighter template \"{}\" makes no fighter; the battle has {} fighters",
                               PF_Player, _playerList.size());
            if (go) engine::Destroy(go);
            // The fighters already made are kept and the count is lowered to match them; Init then
            // decides whether they are enough for a battle.
            _playerCount = static_cast<int>(_playerList.size());
            return;
        }
        if (!go->GetComponent<PlayerSkillBase>()) {
            // No skill module put its slots on the template: the fighter gets three that stay empty.
            static bool said = false;
            SayOnce(said, "[gameplay] no skill module: fighters get empty skill slots");
            go->AddComponent<EmptySkillSlots>();
        }
        // Set before SetAI, which reads the id back to choose the colour, name, equipment and
        // avatar.
        fighter->setPlayerID(id);
        const int positionIndex = slots[static_cast<std::size_t>(id)];
        if (id == 0)
            SetPlayer(*fighter, positionIndex);
        else
            SetAI(*fighter, positionIndex, isTutorial() ? std::string(kTutorName) : GamePlayManager::GetAIName(id));
        _playerList.emplace_back(fighter);
        KnockOutEffect(*fighter);
    }
}

// A fighter with a rigid body is moved through the body, so physics and transform agree on where
// it stands; only one without a body is moved by its transform.
void GamePlay::Place(Player& player, const engine::Vector3& position) {
    if (auto* body = player.rb())
        body->SetPosition(position);
    else
        player.transform().SetPosition(position);
}

void GamePlay::FaceArenaCentre(Player& player, const engine::Vector3& position) {
    // From (4, 2, 1) the fighter looks along (-4, 0, -1): towards the centre, with the height
    // dropped to keep it level. At x = 0 it faces right, which also covers the origin, where that
    // direction would have no length.
    if (position.x == 0)
        player.SetFaceDirection(engine::vec3::right);
    else
        player.SetFaceDirection(engine::Vector3(-position.x, 0, -position.z));
}

// Without a stage every fighter is put at the origin, facing right.
void GamePlay::PlaceAtStart(Player& player, int positionIndex) {
    engine::Vector3 at{0};
    if (GameStage* stage = GameStage::Instance)
        at = stage->GetPlayerStartPosition(positionIndex);
    else
        engine::Log::Warning("[gameplay] no stage: {} starts at the origin", player.gameObject().name());
    Place(player, at);
    FaceArenaCentre(player, at);
}

void GamePlay::ColorFighter(Player& player, const Color& color) {
    player.SetColor(color, true);
    if (auto* effect = player.playerEffect()) effect->SetColor(color);
}

// An empty skill leaves the slot as it is. The rest goes through the skill port, so this code
// needs no skill module; without one the call only warns, once.
void GamePlay::SetSkillSlot(Player& player, int slot, const SkillTemplate& skill, int lv) {
    if (!skill) return;
    const auto& setSkillSlot = SkillPort::Current().setSkillSlot;
    if (!setSkillSlot) {
        static bool said = false;
        SayOnce(said, "[gameplay] no skill module: the fighters fight without skills");
        return;
    }
    setSkillSlot(player, slot, skill, lv);
}

void GamePlay::SetPlayer(Player& player, int positionIndex) {
    // Added before any opponent, so the player becomes entry 1, the one the weights and the intro
    // treat as the player's own.
    if (auto* cam = GameCameraManager::Instance(); cam && cam->targetGroup)
        cam->targetGroup->AddMember(&player.transform(), 1, 1);
    player.Init("Player", 3);
    PlaceAtStart(player, positionIndex);
    player.SetStats(StatManager::GetPlayerStat());

    const Color color = gamePlaySetting ? gamePlaySetting->youColor : Color(1, 1, 1, 1);
    ColorFighter(player, color);

    if (auto* equipment = player.playerEquipment()) {
        // Equipment first: slot 0 takes its skill and level from the head piece that this call
        // puts on.
        equipment->SetEqm(PlayerInfo::eqm_head_id());
        if (equipment->head) SetSkillSlot(player, 0, equipment->head->skill(), equipment->head->skillLevel);
    }
    for (int slot = 1; slot <= 2; ++slot) {
        const int id = slot == 1 ? PlayerInfo::skill_slot1() : PlayerInfo::skill_slot2();
        // A negative id means that nothing is chosen for the slot. A skill without stored info is
        // set at level 1.
        if (id < 0) continue;
        const SkillInfo* info = SkillManager::GetSkillInfo(id);
        SetSkillSlot(player, slot, SkillManager::GetSkillByID(id), info ? info->lv() : 1);
    }
    player.state().hasCombo = true;

    if (GamePlayManager::godmodeCount > 0) {
        // Spent during set-up: a count of 3 drops to 2 even if the battle is left before the
        // fighters are released.
        GamePlayManager::godmodeCount -= 1;
        player.GodMode(kGodModeSeconds);
    }

    const BattlePort& port = BattlePort::Current();
    // When the port asks for it, an AI takes the player's fighter and the method returns early, so
    // no touch control is made and _playerControl stays unset. The status display is therefore
    // created on both paths. If no controller comes back, the touch control is used after all.
    if (port.aiPlaysPlayer && port.createAI) {
        if (AIHandle ai = port.createAI(player, "PlayerAI", GamePlayManager::canSkill, port.aiPlayerResponse)) {
            _aiControls.push_back(std::move(ai));
            if (auto* hud = ui()) hud->CreateStatusDisplay(player, color, PlayerInfo::playerName(), PlayerInfo::avatarID());
            return;
        }
        engine::Log::Warning("[gameplay] no AI could take the player's fighter; the touch control takes it");
    }
    engine::GameObject* controlObj = engine::Instantiate(PF_PlayerControl);
    PlayerControl* control = controlObj ? controlObj->GetComponent<PlayerControl>() : nullptr;
    if (control) {
        control->Init(&player, GamePlayManager::canShield, GamePlayManager::canSkill);
        _playerControl = control;
        // Bound to the fighter but kept inactive, so touches do nothing until OnBattleStart
        // switches it on.
        controlObj->SetActive(false);
    } else {
        engine::Log::Error("[gameplay] the touch control template \"{}\" makes no control; the player cannot move",
                           PF_PlayerControl);
        // An object without the control component is of no use and is removed; the battle still
        // goes on.
        if (controlObj) engine::Destroy(controlObj);
    }

    if (auto* hud = ui()) hud->CreateStatusDisplay(player, color, PlayerInfo::playerName(), PlayerInfo::avatarID());
}

// Follows the same order as SetPlayer, but takes stats, skill and equipment from GamePlayManager.
// Only slot 0 gets a skill, and the tutorial's opponent gets no equipment.
void GamePlay::SetAI(Player& aiPlayer, int positionIndex, const std::string& name) {
    const int id = aiPlayer.playerID();
    const float response = GamePlayManager::GetAIResponse();
    const Color color = gamePlaySetting ? gamePlaySetting->GetAIColor(id) : Color(1, 1, 1, 1);
    aiPlayer.Init("AI" + std::to_string(id), 3);
    PlaceAtStart(aiPlayer, positionIndex);
    ColorFighter(aiPlayer, color);
    aiPlayer.SetStats(GamePlayManager::GetAIStats());
    SetSkillSlot(aiPlayer, 0, GamePlayManager::GetAISkill(), GamePlayManager::GetAISkillLv());
    if (!isTutorial())
        if (auto* equipment = aiPlayer.playerEquipment()) equipment->SetEqm(GamePlayManager::GetAIEqmID(id));

    if (GamePlayManager::hasAI) {
        // The tutorial's opponent may not use its skill, even though slot 0 was filled above.
        const bool canUseSkill = isTutorial() ? false : GamePlayManager::canSkill;
        AIHandle handle;
        if (const auto& createAI = BattlePort::Current().createAI)
            handle = createAI(aiPlayer, aiPlayer.gameObject().name() + "_control", canUseSkill, response);
        // False both when no AI module is connected and when it could not make a controller; the
        // opponent then stays in the battle without one.
        if (handle) {
            // Repeated here so that the rule holds whatever createAI did: no controller acts
            // before the release.
            handle.control->gameObject().SetActive(false);
            _aiControls.push_back(std::move(handle));
        } else {
            static bool said = false;
            SayOnce(said, "[gameplay] no AI controller: the opponents do not move by themselves");
        }
    }

    // Fighters are made in order of id, so fighter 2 becomes entry 3 of the group, behind the
    // stage, the player and fighter 1.
    if (auto* cam = GameCameraManager::Instance(); cam && cam->targetGroup)
        cam->targetGroup->AddMember(&aiPlayer.transform(), 1, 1);
    if (auto* hud = ui()) hud->CreateStatusDisplay(aiPlayer, color, name, GamePlayManager::GetAIAvatar(id));
}

// --- start ----------------------------------------------------------------------------------------

void GamePlay::PreStartBattle() {
    if (auto* hud = ui()) hud->ShowLifePanel(false);
    StartBattle();
}

void GamePlay::StartBattle() {
    _isIntroStart = true;
    if (auto* hud = ui()) hud->ShowLifePanel(true);
    // Without a countdown the release happens within this same call, and the camera intro is not
    // shown.
    if (!GamePlayManager::hasCountdown) {
        OnBattleStart();
        return;
    }
    StartRoutine(Countdown());
}

engine::Routine GamePlay::Countdown() {
    // The intro runs beside the count and is not waited for, so it has to fit into it: four
    // fighters take 0.8 + 3 * 0.5 = 2.3 s.
    if (auto* cam = GameCameraManager::Instance()) cam->StartIntro();
    if (auto* hud = ui()) hud->StartCountdown();
    // The count on screen is only a show: the release comes 3.5 s after it was created.
    co_await engine::Wait(kCountdownSeconds);
    OnBattleStart();
}

// Releases everything that set-up kept still. A ranked battle first records the price of leaving,
// a loss with all fighters still in: for four, 5 - 20 = -15 points. Then come the touch control,
// the trace, the start event, the fighters and last the AI controllers.
void GamePlay::OnBattleStart() {
    _isPlay = true;
    // Holds the game time of the release, a moment and not a length.
    _playtime = engine::Time::time();
    // Closing the game from here on costs what losing it would, settled at the next start.
    if (GamePlayManager::play_mode == GamePlayManager::PlayMode::Ranked && !isTutorial())
        AbandonedBattle::Open(BattleReward::RankPoints(false, 0, 0, GamePlayManager::play_league(), 0, playerCount()));
    if (_playerControl) _playerControl->gameObject().SetActive(true);
    // A stage type of -1 in the trace means that there was no stage.
    BattleTrace::BattleStart(*this, GameStage::Instance ? GameStage::Instance->stageType() : -1);
    // Listeners run before any fighter or controller is told to play.
    event_BattleStart.Raise();
    for (auto& p : _playerList)
        if (p) p->Play();
    for (auto& ai : _aiControls) {
        if (!ai) continue;
        // Switched on before it is played, and only after the fighters' own Play, so a controller
        // acts on a fighter that is already released.
        ai.control->gameObject().SetActive(true);
        if (ai.play) ai.play();
    }
}

// The Ref is taken by value, so the routine keeps its own copy over the wait; an object destroyed
// in the meantime is simply skipped.
engine::Routine GamePlay::DoDelayActive(engine::Ref<engine::GameObject> obj, float delayTime) {
    co_await engine::Wait(delayTime);
    if (obj) obj->SetActive(true);
}

}  // namespace gameplay
