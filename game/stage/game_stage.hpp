#pragma once
// The arena of one battle. The battle scene holds two prepared roots, a fixed tutorial arena and a
// generator arena (one ground block and a set of platforms); the stage builds one of them once,
// for the battle's league: stage type, ground width, active platforms, moving and vanishing
// platforms, one shared surface material, traps and wind, and the fighters' start points.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/stage/league_hazards.hpp"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace gameplay {

class StageGround;
struct HazardType;

class GameStage : public engine::Component {
public:
    // The live stage; a new stage takes the place once the previous one is gone.
    static GameStage* Instance;

    std::vector<float> _groundScale{22, 16, 11};  // ground width for stage types 1, 2, 3
    engine::Ref<engine::Transform> _platforms;   // its children are the platforms
    engine::Ref<engine::GameObject> _tutorial;
    engine::Ref<engine::GameObject> _generate;
    std::vector<std::shared_ptr<engine::Material>> _materials;
    // Which hazards each league places, by name (Stages/stage_hazards).
    std::map<int, LeagueHazards> _leagueHazards;
    engine::Ref<StageGround> _ground;
    std::vector<engine::Vector3> _startPoints;
    int _testStageType = -1;  // 1 or more forces that stage type
    bool _ready = false;
    int _stageType = 0;

    void InitStage();
    engine::Vector3 GetPlayerStartPosition(int i);
    engine::Vector3 GetRandomRespawnPosition();
    float groundSize() const;
    int stageType() const { return _stageType; }
    // The arena-wide hazard (the wind) made for this battle, if any.
    engine::GameObject* wind() const { return _wind.get(); }

    // Stage type for a league and a draw x from 1 to 100.
    static int StageTypeFor(int league, float x);
    int StageTypeByLeague() const;
    // The hazard for a place (ground or platform) and its side, drawn from the league's row; none
    // when the row has nothing there.
    const HazardType* GetTrap(bool onGround, const engine::Vector3& side) const;
    void PlaceTrap(engine::GameObject& place, const engine::Vector3& upDir, const engine::Vector3& offset);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitStageTutorial();
    void InitStageGen();
    void SetPlatforms(int count);
    void AddStartPointsFromGround();
    void SetRandomMaterials();
    void PlaceTraps();
    bool groundActive() const;
    const LeagueHazards* HazardsOfLeague() const;
    void AddAmbientHazard();

    engine::Ref<engine::GameObject> _wind;
};

}  // namespace gameplay
