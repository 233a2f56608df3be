/*
 * Runs one battle in this process and turns what happened into a BattleResult. The constructor
 * clears what an earlier battle left and seeds the randomness, then the profile is set, Load
 * requests the scene, and Step moves the state from Starting to Playing and on to Over, Capped or
 * Broken. Result reads the fighters and the recorder at the end. Most of the state behind this is
 * process-wide (scenes, clock, random generator, managers), so two sessions must not be alive at
 * once.
 */
#include "tools/sim/game/battle_session.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/app/application.hpp"
#include "engine/audio/null/null_audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/render_settings.hpp"
#include "game/ai/ai_control.hpp"
#include "game/setup/game_ports.hpp"
#include "game/battle/game_play.hpp"
#include "game/battle/gameplay_scene.hpp"
#include "game/fighter/i_damage.hpp"
#include "game/fighter/player.hpp"
#include "game/fighter/player_equipment.hpp"
#include "game/fighter/player_event.hpp"
#include "game/fighter/player_state.hpp"
#include "game/flow/game_play_manager.hpp"
#include "game/progress/progress.hpp"
#include "game/skill/player_skill.hpp"
#include "game/skill/skill_template_data.hpp"
#include "tools/sim/career.hpp"
#include "tools/sim/game/battle_wiring.hpp"

namespace sim {
namespace {
using gameplay::GamePlay;
using gameplay::GamePlayManager;
using gameplay::Player;

// Used at both ends of a session. The drain comes last, so work queued while the scene and its
// routines go down does not wait for the next battle.
void ClearScene() {
    engine::SceneManager::Reset();
    engine::RoutineScheduler::Clear();
    engine::MainThread::Drain();
}

void ClearWorld() {
    ClearScene();
    engine::PhysicsWorld::Instance().Reset();
}

// A skill level out of the collection's copies count.
int CountForLevel(int level) {
    // The first hit is the smallest count that reaches the level; when none up to 1000 does, one
    // copy is the fallback.
    for (int count = 1; count <= 1000; ++count)
        if (gameplay::SkillInfo::CalculateLevel(count) >= level) return count;
    return 1;
}

// A missing skill component or an empty slot gives the default item with id -1. A skill without a
// name goes by its id as text.
Item SkillOf(const gameplay::PlayerSkill* skills, int slot) {
    const gameplay::SkillTemplateData* s = skills ? skills->GetSkill(slot) : nullptr;
    if (!s) return {};
    std::string name = gameplay::SkillInfo::GetSkillName(s->id);
    return {s->id, name.empty() ? std::to_string(s->id) : name};
}

// A fighter that is gone still gets a record with its id, so positions in the result keep matching
// fighter ids. Lives, kills and damage are added by Result.
FighterRecord Describe(Player* p, int id) {
    FighterRecord f;
    f.id = id;
    if (!p) return f;
    f.name = p->gameObject().name();
    const auto* skills = dynamic_cast<const gameplay::PlayerSkill*>(p->playerSkill());
    for (int slot = 0; slot < 3; ++slot) f.skills[static_cast<std::size_t>(slot)] = SkillOf(skills, slot);
    if (auto* eq = p->playerEquipment(); eq && eq->head) f.head = {eq->head->id, eq->head->eqm_name};
    return f;
}

// A league player's kit: a head item it could have by now (or none) and two skills of its
// collection in slots 1 and 2, at the levels the league's opponents have.
void DrawLoadout(int league) {
    using gameplay::Equipment;
    // No head item is one entry of the draw like the others: with three heads unlocked below this
    // league, each of the four outcomes is equally likely.
    std::vector<int> heads = {-1};
    for (int id = 1001; id <= 1000 + Equipment::totals; ++id)
        if (auto e = Equipment::GetEquipment(id); e && e->clear_league < league) heads.push_back(id);
    const int head = heads[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(heads.size())))];
    gameplay::PlayerInfo::SetEqm_head_id(head);
    auto& list = gameplay::SkillManager::skillList();
    if (list.empty()) return;
    const int n = static_cast<int>(list.size());
    const int a = engine::Random::Range(0, n);
    // Picks the second skill among the n - 1 others without a retry. With n = 5 and a = 2 the draw
    // is 0..3: 0 and 1 stay, 2 and 3 move up to 3 and 4, so b never equals a. With a single skill
    // both slots hold it.
    int b = n > 1 ? engine::Random::Range(0, n - 1) : a;
    if (n > 1 && b >= a) ++b;
    for (int slot = 1; slot <= 2; ++slot) {
        gameplay::SkillInfo& s = list[static_cast<std::size_t>(slot == 1 ? a : b)];
        // Only ever raises the count, so a skill that already has more copies keeps them.
        s.count = std::max(s.count, CountForLevel(gameplay::SkillManager::GetAISkillLevel(league)));
        gameplay::PlayerInfo::SetSkillID_Slot(slot, s.id);
    }
}
}  // namespace

BattleSession::BattleSession(std::uint64_t seed) {
    ClearWorld();
    engine::Time::Reset();
    engine::Time::SetTimeScale(1);
    engine::Input::Reset();
    engine::RenderSettings::Reset();
    // Has to come before anything that draws, the loadout in SetUpLeagueProfile included, or the
    // seed would not decide the battle.
    engine::Random::InitState(seed);
    // These handler lists are static and outlive a session; without the clearing, handlers from an
    // earlier battle would still be called in this one.
    gameplay::player::PlayerEvent::ClearAllEvents();
    gameplay::IDamage::onGotDamage.Clear();
    _app = std::make_unique<engine::Application>(engine::Application::Options{true, kFrame, 60});
    _app->AddSystem(engine::PhysicsWorld::Instance());
    _audio = std::make_unique<engine::NullAudioSystem>(false);
    // The audio system is registered by raw pointer while the session keeps ownership, so the
    // destructor has to unregister it before freeing it.
    engine::AudioSystem::Set(_audio.get());
    _app->AddSystem(*_audio);
    WireBattleModules();
    // Keeps the first error alone, as later ones are often its consequences; Result uses it when
    // there is no other note. The handler captures `this`, so it must be removed before the
    // session dies.
    _errorToken = engine::Log::onLine().Add([this](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error && _firstError.empty()) _firstError = std::string(text);
    });
}

BattleSession::~BattleSession() {
    // Goes first, so errors logged during the teardown no longer reach this session.
    engine::Log::onLine().Remove(_errorToken);
    _recorder.Stop();
    // The physics world is left empty; the next session makes it new before its battle, so a
    // teardown does not build a whole Bullet world only for it to be dropped.
    ClearScene();
    // The app is shut down and freed before the audio system, which it was handed by reference
    // through AddSystem.
    _app->Shutdown();
    _app.reset();
    engine::AudioSystem::Set(nullptr);
    _audio.reset();
}

void BattleSession::SetUpLeagueProfile(const BattleSpec& spec) {
    using gameplay::StatManager;
    // The resets and loads come before the league, rank and levels are set, since they would
    // overwrite them.
    Career::FreshProfile();
    gameplay::SkillManager::ResetState();
    gameplay::PlayerInfo::ResetState();
    gameplay::SkillManager::Load();
    gameplay::RankManager::SetYouLeague(spec.league);
    gameplay::RankManager::SetYouRank(spec.rank);
    // Attack and its impact share one level, as do defence and weight. With the levels left at 0
    // in league 5, attack becomes 3 * 5 = 15 and defence 2.5 * 5 = 12.5, rounded to 13.
    StatManager::lvAttack = StatManager::lvAttackImpact =
        spec.lvAttack > 0 ? spec.lvAttack : DefaultAttackLevel(spec.league);
    StatManager::lvDefense = StatManager::lvWeight =
        spec.lvDefense > 0 ? spec.lvDefense : DefaultDefenseLevel(spec.league);
    // Needs the skill collection loaded above, and draws from the generator the session's
    // constructor seeded.
    DrawLoadout(spec.league);
    GamePlayManager::ResetState();
    GamePlayManager::SetRankedMode();
    GamePlayManager::totalPlayers = spec.fighters;
}

void BattleSession::Load(std::function<void(engine::Scene&)> hud) {
    // The player's fighter plays with the reaction time of the league's opponents.
    gameplay::InstallBattlePort({true, gameplay::StatManager::GetAIResponse(GamePlayManager::play_league())});
    // The builder owns `hud` and copies it into the options at each build, so the scene can be
    // built more than once.
    engine::SceneManager::Register("GamePlay", 2, [hud = std::move(hud)](engine::Scene& s) {
        gameplay::BattleSceneOptions options;
        options.hud = hud;
        gameplay::BuildGamePlayScene(s, options);
    });
    engine::SceneManager::LoadScene("GamePlay");
}

GamePlay* BattleSession::battle() const { return GamePlay::Instance; }

BattleSession::State BattleSession::Step(float capSeconds) {
    // Once the battle has ended, further calls run no frame and return the same final state.
    if (_state != State::Starting && _state != State::Playing) return _state;
    _app->StepFrame(kFrame);
    ++_frames;
    GamePlay* b = battle();
    if (_state == State::Starting) {
        if (b && b->isPlay()) {
            _state = State::Playing;
            // The cap counts from this frame; game over is first looked at in the next one.
            Release(*b);
        } else if (static_cast<float>(_frames) * kFrame > kReleaseDeadline) {
            // Waiting is measured in frames and not by the game clock: at 1/60 s each, the 30 s
            // run out after about 1800 steps, whatever the time scale is.
            _note = b ? "the fighters were never released" : "the battle scene has no battle controller";
            _state = State::Broken;
        }
        return _state;
    }
    if (!b) {
        _note = "the battle controller went away before the game was over";
        _state = State::Broken;
    } else if (b->isGameOver()) {
        // Tested before the cap, so a battle that ends in the very frame the cap is reached still
        // counts as finished.
        _state = State::Over;
    } else if (engine::Time::time() - _releasedAt >= capSeconds) {
        _note = StuckPicture(*b);
        _state = State::Capped;
    }
    return _state;
}

void BattleSession::Release(GamePlay& b) {
    _releasedAt = engine::Time::time();
    std::vector<Player*> raw;
    for (int i = 0; i < b.playerCount(); ++i) {
        // The position in this list is the fighter's id for the recorder, the last-move lookup and
        // the result. A Ref is kept because a fighter may be destroyed before Result reads it.
        _fighters.emplace_back(b.GetPlayer(i));
        raw.push_back(b.GetPlayer(i));
    }
    _recorder.Watch(raw, _releasedAt);
    // Looks the fighter and its controller up anew at each call, as either may be gone by then;
    // the answer is empty in that case.
    _recorder.SetLastMove([this](int id) -> std::string_view {
        GamePlay* g = battle();
        Player* p = id < static_cast<int>(_fighters.size()) ? _fighters[static_cast<std::size_t>(id)].get() : nullptr;
        if (!g || !p) return {};
        for (const auto& h : g->aiControls())
            if (auto* c = dynamic_cast<gameplay::AIControl*>(h.control.get()); c && c->aiPlayer.get() == p)
                return c->_lastMove;
        return {};
    });
}

// Where the fighters still in the battle are and what their controllers are doing, so a stuck
// battle can be understood before it is replayed.
std::string BattleSession::StuckPicture(GamePlay& b) const {
    std::string out = fmt::format("no winner (time scale {}):", engine::Time::timeScale());
    for (int i = 0; i < b.playerCount(); ++i) {
        Player* p = b.GetPlayer(i);
        if (!p) continue;
        gameplay::AIControl* ai = nullptr;
        for (const auto& h : b.aiControls())
            if (auto* c = dynamic_cast<gameplay::AIControl*>(h.control.get()); c && c->aiPlayer.get() == p) ai = c;
        // Each flag brings its own leading space, so a fighter reads like `lives 2 grounded aiming
        // no controller;` and one without flags needs no special case.
        std::string flags;
        if (p->IsOut) flags += " out";
        if (p->IsGround()) flags += " grounded";
        if (!p->IsAttackable()) flags += " not-attackable";
        if (p->IsKnocked()) flags += " knocked";
        if (p->IsAiming()) flags += " aiming";
        const auto* skills = dynamic_cast<const gameplay::PlayerSkill*>(p->playerSkill());
        if (skills && skills->isUsing) {
            const gameplay::SkillTemplateData* cur = skills->currentSkill();
            flags += fmt::format(" using-skill {}", cur ? cur->id : -1);
        }
        const std::string st = ai ? fmt::format("\"{}\"", ai->st) : std::string("no controller");
        const engine::Vector3 at = p->transform().position();
        out += fmt::format(" {} at ({:.1f}, {:.1f}) lives {}{} {};", p->gameObject().name(), at.x, at.y,
                           p->state().lifes(), flags, st);
    }
    return out;
}

BattleResult BattleSession::Result(int index, std::uint64_t seed) {
    BattleResult r;
    r.index = index;
    r.seed = seed;
    r.league = GamePlayManager::play_league();
    GamePlay* b = battle();
    switch (_state) {
        case State::Over:
            r.outcome = b && b->isPlayerWin() ? Outcome::Win : Outcome::Loss;
            r.length = b ? b->playTime() : 0;
            // Points and coins are read for finished battles alone; in the other states they stay
            // 0.
            r.rankPoints = GamePlayManager::battlePointsAmount;
            r.coins = GamePlayManager::battleCoinsAmount;
            break;
        case State::Capped:
            r.outcome = Outcome::Capped;
            r.length = engine::Time::time() - _releasedAt;
            break;
        // Covers Broken and also a session asked for its result while still Starting or Playing. A
        // note left by Step is kept, as it says more.
        default:
            r.outcome = Outcome::Crashed;
            if (_note.empty()) _note = "the battle was not played to its end";
            break;
    }
    for (std::size_t i = 0; i < _fighters.size(); ++i) {
        Player* p = _fighters[i].get();
        FighterRecord f = Describe(p, static_cast<int>(i));
        if (p) {
            gameplay::PlayerState& s = p->state();
            f.livesLeft = s.lifes();
            f.kills = s.killCount;
            f.eliminated = s.lifes() <= 0;
            f.damageDealt = s.totalDamageDealt;
        }
        r.fighters.push_back(std::move(f));
    }
    _recorder.Stop();
    // Writes into the fighter records, so the loop above has to have built them.
    _recorder.FillSkillRecords(r.fighters);
    const auto knockOuts = _recorder.knockOuts();
    r.knockOuts.assign(knockOuts.begin(), knockOuts.end());
    // The constructor reset the clock, so this is the whole session's game time, set-up and
    // countdown included.
    r.simulated = engine::Time::time();
    r.note = _note;
    // A logged error does not change the outcome: a won battle can carry this note too. The reason
    // for a capped or broken battle takes precedence.
    if (r.note.empty() && !_firstError.empty()) r.note = "first error: " + _firstError;
    return r;
}

}  // namespace sim
