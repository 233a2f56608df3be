/*
 * Builds the arena and hands out start and respawn positions from it. InitStage does the work
 * once, for whichever comes first, Start or a request for a position, and chooses the tutorial or
 * the generated arena. In the generated one the stage type decides the ground and the platform
 * count, platforms and ground then add their start points, and materials and ground traps follow.
 * Hazards are chosen from the current league's row and looked up by name in HazardRegistry.
 */
#include "game/stage/game_stage.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/stage/hazard_registry.hpp"
#include "game/stage/stage_ground.hpp"
#include "game/stage/stage_platform.hpp"
#include "game/stage/stage_settings.hpp"

namespace gameplay {

GameStage* GameStage::Instance = nullptr;

namespace {

// Draws j uniformly from i to the end and swaps, for the first `first` positions: with first =
// size this is a full shuffle, with 4 it picks four different entries for the front.
template <class T>
void ShuffleFront(std::vector<T>& list, std::size_t first) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < std::min(first, n); ++i) {
        const auto j = static_cast<std::size_t>(engine::Random::Range(static_cast<int>(i), static_cast<int>(n)));
        std::swap(list[i], list[j]);
    }
}

// The rotation that turns a trap's up towards `upDir`; upside down turns about the view axis, so
// the trap keeps facing the camera.
engine::Quaternion UpTowards(const engine::Vector3& upDir) {
    const engine::Vector3 to = engine::Normalized(upDir);
    const float d = glm::dot(engine::vec3::up, to);
    // The cut-offs catch directions within about a quarter of a degree of straight up or down.
    // Exact opposites have no single shortest rotation, so that case needs an axis of its own.
    if (d > 0.99999f) return engine::kIdentity;
    if (d < -0.99999f) return engine::AngleAxis(180, engine::vec3::forward);
    return glm::rotation(engine::vec3::up, to);
}

// The exact comparison works because PlaceTrap is given the unit axis vectors here: up and down
// have an x of exactly 0, left and right do not.
bool SideIsVertical(const engine::Vector3& side) { return side.x == 0; }

}  // namespace

void GameStage::Awake() {
    if (!Instance) Instance = this;
}

void GameStage::Start() {
    if (!Instance) Instance = this;
    InitStage();
}

void GameStage::OnDestroy() {
    // Only the holder clears the pointer, so destroying a second stage leaves the first one
    // reachable.
    if (Instance == this) Instance = nullptr;
}

bool GameStage::groundActive() const { return _ground && _ground->gameObject().activeInHierarchy(); }

float GameStage::groundSize() const { return groundActive() ? _ground->size().x : 0.0f; }

void GameStage::InitStage() {
    // The start points are appended to, so a second run would double them. The flag is set before
    // the build, so a stage that lacks its arena is not tried again either.
    if (_ready) return;
    _ready = true;
    if (StageSettings::Current().isTutorial) {
        if (_generate) _generate->SetActive(false);
        InitStageTutorial();
    } else {
        if (_tutorial) _tutorial->SetActive(false);
        InitStageGen();
    }
    engine::Log::Info("[gameplay] stage type {} ready with {} start points", _stageType, _startPoints.size());
}

void GameStage::InitStageTutorial() {
    if (!_tutorial) {
        engine::Log::Error("[gameplay] the stage has no tutorial arena");
        return;
    }
    _tutorial->SetActive(true);
    _ground = _tutorial->GetComponentInChildren<StageGround>(true);
    _platforms = _tutorial->transform().Find("Platforms");
    AddStartPointsFromGround();
}

void GameStage::InitStageGen() {
    if (!_generate) {
        engine::Log::Error("[gameplay] the stage has no generator arena");
        return;
    }
    _generate->SetActive(true);
    _ground = _generate->GetComponentInChildren<StageGround>(true);

    // A test type of 1 or more overrides the league's draw. StageTypeFor returns 1 to 4, so after
    // the cap below type - 1 is a valid row index.
    int type = _testStageType >= 1 ? _testStageType : StageTypeByLeague();
    if (type > 4) {
        engine::Log::Warning("[gameplay] stage type {} does not exist; type 4 is used", type);
        type = 4;
    }
    _stageType = type;

    if (type <= 3) {
        if (_ground) {
            _ground->gameObject().SetActive(true);
            if (_groundScale.empty()) {
                engine::Log::Warning("[gameplay] the stage has no ground widths; the ground keeps its size");
            } else {
                // A list with fewer than three widths reuses its last one: with two widths, type 3
                // gets min(2, 1) = index 1.
                const auto index = std::min(static_cast<std::size_t>(type - 1), _groundScale.size() - 1);
                _ground->SetSize(_groundScale[index]);
            }
        }
    } else if (_ground) {
        // Type 4 has no ground, so groundActive is false from here on: no ground start points and
        // no ground traps.
        _ground->gameObject().SetActive(false);
    }

    // Lowest and highest platform count for each type, both included. The + 1 below makes up for
    // the exclusive upper bound of Range: type 3 draws from Range(2, 8), which is 2 to 7.
    static constexpr int kPlatformRange[4][2] = {{0, 4}, {0, 5}, {2, 7}, {5, 7}};
    const int count = engine::Random::Range(kPlatformRange[type - 1][0], kPlatformRange[type - 1][1] + 1);
    SetPlatforms(count);
    AddStartPointsFromGround();
    // Must come after the platforms and the ground have added their points. It makes slots 0 to 3
    // a random choice from all of them, and respawns draw from the same four.
    ShuffleFront(_startPoints, 4);
    // Materials and ground traps go by which objects are active, so they follow the steps that
    // switch ground and platforms on or off.
    SetRandomMaterials();
    PlaceTraps();
    AddAmbientHazard();
}

const LeagueHazards* GameStage::HazardsOfLeague() const {
    auto it = _leagueHazards.find(StageSettings::Current().play_league);
    return it == _leagueHazards.end() ? nullptr : &it->second;
}

void GameStage::AddAmbientHazard() {
    const LeagueHazards* row = HazardsOfLeague();
    if (!row || row->ambient.empty()) return;
    // The battle gets it when its draw is above 1 - chance: for one half, the draws above one half.
    if (engine::Random::value() <= 1 - row->ambientChance) return;
    const HazardType* hazard = HazardRegistry::Find(row->ambient);
    if (!hazard) {
        engine::Log::Warning("[gameplay] the arena hazard {} is not registered", row->ambient);
        return;
    }
    _wind = engine::Instantiate(hazard->prefab, &transform());
}

// Walks up the summed percentages, and whatever the three leave over goes to type 4. League 4 with
// x = 70: above 40, above 40 + 25 = 65, but not above 90, so type 3; an x of 95 gives type 4.
int GameStage::StageTypeFor(int league, float x) {
    struct Odds {
        float p1, p2, p3;
    };
    Odds odds;
    // Leagues outside 2 to 10 get type 1 whatever the draw.
    if (league < 2 || league > 10) return 1;
    if (league == 2) odds = {60, 40, 0};
    else if (league == 3) odds = {50, 25, 25};
    else if (league == 4) odds = {40, 25, 25};
    else if (league <= 8) odds = {30, 30, 30};
    else odds = {0, 45, 45};
    if (x <= odds.p1) return 1;
    if (x <= odds.p1 + odds.p2) return 2;
    if (x <= odds.p1 + odds.p2 + odds.p3) return 3;
    return 4;
}

int GameStage::StageTypeByLeague() const {
    // The draw starts at 1 and not at 0, so the p1 of 0 in leagues 9 and 10 is never met by x <=
    // p1 and type 1 stays out.
    const float x = 1 + 99 * engine::Random::value();
    return StageTypeFor(StageSettings::Current().play_league, x);
}

void GameStage::SetPlatforms(int count) {
    if (!_platforms) {
        engine::Log::Warning("[gameplay] the stage has no platforms");
        return;
    }
    if (count <= 0) {
        _platforms->gameObject().SetActive(false);
        return;
    }
    _platforms->gameObject().SetActive(true);
    // Shuffles a copy of the child list, leaving the scene's own order alone. The first count
    // entries are switched on, or all of them if there are fewer.
    std::vector<engine::Transform*> order(_platforms->children().begin(), _platforms->children().end());
    ShuffleFront(order, order.size());

    const bool lowLeague = StageSettings::Current().play_league < 3;
    for (std::size_t i = 0; i < order.size(); ++i) {
        engine::GameObject& child = order[i]->gameObject();
        const bool active = static_cast<int>(i) < count;
        child.SetActive(active);
        if (!active) continue;
        _startPoints.push_back(order[i]->position() + engine::Vector3(0, 0.25f, 0));

        // From league 3 on, a platform that has a StagePlatform stays plain half the time,
        // vanishes a quarter of the time and moves a quarter of the time. In lower leagues the
        // second draw is skipped, and the half that is not plain moves.
        if (engine::Random::value() >= 0.5f) continue;  // a plain platform
        auto* platform = child.GetComponent<StagePlatform>();
        if (!platform) continue;
        if (!lowLeague && engine::Random::value() >= 0.5f) {
            platform->AddRandomDisappeared();  // vanishing platforms carry no traps
            continue;
        }
        platform->AddRandomMove();
        // If this call wraps the platform in a hazard, the platform takes the hazard's name and
        // the next call returns at its first check.
        PlaceTrap(child, engine::vec3::up, engine::Vector3(0));
        PlaceTrap(child, engine::vec3::down, engine::Vector3(0));
    }
}

void GameStage::AddStartPointsFromGround() {
    if (!groundActive()) return;
    // A ground 16 wide gives points at x = -2, 2, -6 and 6.
    const float s = groundSize();
    const float y = _ground->position().y + 1.5f;
    // The inner points first: the tutorial, which does not shuffle, starts its two fighters there.
    for (float k : {-1.0f, 1.0f, -3.0f, 3.0f}) _startPoints.emplace_back(k * s / 8, y, 0.0f);
}

void GameStage::SetRandomMaterials() {
    if (_materials.empty()) {
        engine::Log::Warning("[gameplay] the stage has no surface materials");
        return;
    }
    // One draw serves the ground and every active platform, so their surfaces match.
    const auto& mat = _materials[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_materials.size())))];
    if (groundActive()) _ground->SetMaterial(mat);
    if (_platforms && _platforms->gameObject().activeInHierarchy())
        for (engine::Transform* child : _platforms->children())
            if (child->gameObject().activeSelf())
                if (auto* platform = child->gameObject().GetComponent<StagePlatform>()) platform->SetMaterial(mat);
}

void GameStage::PlaceTraps() {
    if (_stageType < 1 || _stageType > 3 || !groundActive()) return;
    engine::GameObject& ground = _ground->gameObject();
    // The outer traps stand 2 units in from the ends: a width of 16 gives 16 / 2 - 2 = 6 to either
    // side.
    const float d = groundSize() / 2 - 2;
    const engine::Vector3 up = engine::vec3::up, left = engine::vec3::left, right = engine::vec3::right;
    // These are upper limits, since PlaceTrap leaves about half of its places empty. The top gets
    // up to three traps in type 1, either the middle or the two ends in type 2, and only the
    // middle in type 3; the two sides are tried for all three types.
    switch (_stageType) {
        case 1:
            PlaceTrap(ground, up, engine::Vector3(0));
            PlaceTrap(ground, up, left * d);
            PlaceTrap(ground, up, right * d);
            break;
        case 2:
            if (engine::Random::value() > 0.5f) {
                PlaceTrap(ground, up, engine::Vector3(0));
            } else {
                PlaceTrap(ground, up, left * d);
                PlaceTrap(ground, up, right * d);
            }
            break;
        default:
            PlaceTrap(ground, up, engine::Vector3(0));
            break;
    }
    PlaceTrap(ground, left, engine::Vector3(0));
    PlaceTrap(ground, right, engine::Vector3(0));
}

// Null means the place stays empty: the league has no row, the pick came out as nothing, or the
// name is not registered. Only the last of these is logged.
const HazardType* GameStage::GetTrap(bool onGround, const engine::Vector3& side) const {
    const LeagueHazards* row = HazardsOfLeague();
    if (!row) return nullptr;
    const HazardOption* option = LeagueHazards::Pick(row->Choice(onGround, SideIsVertical(side)));
    if (!option) return nullptr;
    const HazardType* hazard = HazardRegistry::Find(option->hazard);
    if (!hazard) engine::Log::Warning("[gameplay] the hazard {} is not registered; the place stays empty", option->hazard);
    return hazard;
}

void GameStage::PlaceTrap(engine::GameObject& place, const engine::Vector3& upDir, const engine::Vector3& offset) {
    // A wrapping hazard names its platform after itself: one already wraps it.
    if (const HazardType* wrapped = HazardRegistry::Find(place.name()); wrapped && wrapped->mount == HazardMount::Wrap) return;
    // Half of the tries end here, before the league's own odds are asked, so those odds apply only
    // to the other half.
    if (engine::Random::value() < 0.5f) return;
    const HazardType* trap = GetTrap(place.CompareTag("Ground"), upDir);
    if (!trap) return;
    if (trap->mount == HazardMount::Wrap) {
        place.SetName(trap->name);
        engine::Instantiate(trap->prefab, &place.transform());  // it fits itself to the platform
        return;
    }
    if (trap->mount == HazardMount::Arena) {
        engine::Log::Warning("[gameplay] {} belongs to the whole arena; it is not placed on {}", trap->name, place.name());
        return;
    }
    auto* box = place.GetComponentInChildren<engine::BoxCollider>(true);
    if (!box) {
        engine::Log::Warning("[gameplay] {} has no box collider to mount a trap on", place.name());
        return;
    }
    const engine::Vector3 e = box->bounds().extents;
    const engine::Vector3 c = place.transform().InverseTransformPoint(box->worldCenter());
    engine::GameObject* obj = engine::Instantiate(trap->prefab, &place.transform());
    if (!obj) return;
    // Extents are half sizes, so upDir times e reaches from the box's centre to the face the trap
    // points out of: up gives y = e.y + c.y, left gives x = -e.x + c.x. Along z only the offset
    // counts.
    obj->transform().SetLocalPositionAndRotation(
        engine::Vector3(offset.x + upDir.x * e.x + c.x, offset.y + upDir.y * e.y + c.y, offset.z), UpTowards(upDir));
}

engine::Vector3 GameStage::GetPlayerStartPosition(int i) {
    // A caller may ask before Start has run; the stage is then built here, and otherwise this
    // returns at once.
    InitStage();
    if (_startPoints.empty()) {
        engine::Log::Error("[gameplay] the stage has no start points; fighters start above the middle");
        return engine::Vector3(0, 5, 0);
    }
    const int n = static_cast<int>(_startPoints.size());
    if (i < 0 || i >= n) {
        engine::Log::Error("[gameplay] start slot {} with only {} start points", i, n);
        // Wraps negative slots too, as % keeps the sign in C++: with n = 4, slot 5 becomes 1 and
        // slot -1 becomes (-1 + 4) % 4 = 3.
        i = ((i % n) + n) % n;
    }
    return _startPoints[static_cast<std::size_t>(i)];
}

engine::Vector3 GameStage::GetRandomRespawnPosition() {
    InitStage();
    if (_startPoints.empty()) return engine::Vector3(0, 10, 0);
    // Draws from the first four points, or from all of them when there are fewer. The fighter then
    // appears 10 above the point, up to 1 unit to either side.
    const int k = engine::Random::Range(0, std::min(4, static_cast<int>(_startPoints.size())));
    const float r = engine::Random::Range(-1.0f, 1.0f);
    return _startPoints[static_cast<std::size_t>(k)] + engine::Vector3(r, 10, 0);
}

}  // namespace gameplay
