// Stage generation: stage types and platform counts by league, ground widths and ledges, start
// points, the shared material, trap places by league and side, wind, the tutorial arena.
#include <algorithm>
#include <map>
#include <set>

#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer_component.hpp"
#include "engine/render/texture2d.hpp"
#include "game/stage/stage_env_wind.hpp"
#include "game/stage/stage_ground.hpp"
#include "game/stage/stage_lighting.hpp"
#include "game/stage/stage_looks.hpp"
#include "game/stage/stage_platform.hpp"
#include "game/stage/stage_platform_disappeared.hpp"
#include "game/stage/stage_platform_moving.hpp"
#include "game/stage/stage_trap_electric_platform.hpp"
#include "game/stage/stage_trap_fire.hpp"
#include "game/stage/stage_trap_laser_gun.hpp"
#include "stage_test_support.hpp"

namespace stage_test {
namespace {

using gameplay::GameStage;

// StageTypeFor is called without a stage, so the rolls are given directly and no random state is
// involved.
TEST(StageTypeTable, ThresholdsOfEveryLeague) {
    struct Row {
        int league;
        float x;
        int type;
    };
    // The second value is a roll up to 100, held against running sums of the shares, and each
    // bound belongs to the lower type. In league 3 the sums are 50 and 75, so 50 gives type 1,
    // 50.5 and 75 give type 2, and 75.5 gives type 3. In league 9 the first share is 0, so even a
    // roll of 1 gives type 2.
    const Row rows[] = {
        {0, 100, 1}, {1, 100, 1}, {11, 100, 1},                  // outside 2..10: always type 1
        {2, 60, 1},  {2, 60.5f, 2}, {2, 100, 2},                  // 60 / 40
        {3, 50, 1},  {3, 50.5f, 2}, {3, 75, 2}, {3, 75.5f, 3}, {3, 100, 3},  // 50 / 25 / 25
        {4, 40, 1},  {4, 65, 2}, {4, 90, 3}, {4, 90.5f, 4},       // 40 / 25 / 25 / 10
        {5, 30, 1},  {6, 60, 2}, {7, 90, 3}, {8, 90.5f, 4},       // 30 / 30 / 30 / 10
        {9, 1, 2},   {9, 45, 2}, {10, 45.5f, 3}, {10, 90, 3}, {10, 90.5f, 4},  // 0 / 45 / 45 / 10
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "league " << r.league << " x " << r.x);
        EXPECT_EQ(GameStage::StageTypeFor(r.league, r.x), r.type);
    }
}

// What one generated arena holds, read back from the scene.
struct Survey {
    int type = 0;
    bool groundActive = false;
    float groundWidth = 0;
    int activePlatforms = 0;
    // Both count active platforms only.
    int moving = 0, vanishing = 0;
    struct Trap {
        std::string kind;  // "fire", "electric", "laser"
        bool onGround;
        // Points out of the face the trap sits on, so it tells top, side and underside apart.
        Vector3 up;
        // Serves as the key for grouping the traps that share a platform. For a ground trap it is
        // the id of the ground piece.
        std::uint64_t platform;  // the platform's object
        bool platformMoves;
        bool platformVanishes;
    };
    std::vector<Trap> traps;
    bool wind = false;
};

// Takes the arena from the finished scene tree instead of from the generator's own records, so the
// rules are checked against what is really there.
Survey Read(GameStage& stage) {
    Survey s;
    s.type = stage.stageType();
    auto* generate = stage._generate.get();
    // Inactive objects are included in the search, because a type 4 stage switches its ground off.
    // Whether it counts is then decided by activeInHierarchy.
    auto* ground = generate->GetComponentInChildren<gameplay::StageGround>(true);
    s.groundActive = ground && ground->gameObject().activeInHierarchy();
    s.groundWidth = stage.groundSize();
    for (engine::Transform* child : stage._platforms->children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        ++s.activePlatforms;
        // The comparison adds 1 when the component is present and 0 otherwise.
        s.moving += child->gameObject().GetComponent<gameplay::Stage_PlatformMoving>() != nullptr;
        s.vanishing += child->gameObject().GetComponent<gameplay::Stage_PlatformDisappeared>() != nullptr;
    }
    // Takes the trap's direct parent as the piece that carries it, so traps must stay direct
    // children of the ground or platform. The Ground tag tells the two apart.
    auto add = [&](engine::Component& trap, const char* kind) {
        engine::Transform* piece = trap.transform().parent();
        Survey::Trap t{kind, piece->gameObject().CompareTag("Ground"), trap.transform().up(), piece->gameObject().instanceId(),
                       piece->gameObject().GetComponent<gameplay::Stage_PlatformMoving>() != nullptr,
                       piece->gameObject().GetComponent<gameplay::Stage_PlatformDisappeared>() != nullptr};
        s.traps.push_back(t);
    };
    for (auto* t : generate->GetComponentsInChildren<gameplay::Stage_TrapFire>(true)) add(*t, "fire");
    for (auto* t : generate->GetComponentsInChildren<gameplay::Stage_TrapElectricPlatform>(true)) add(*t, "electric");
    for (auto* t : generate->GetComponentsInChildren<gameplay::Stage_TrapLaserGun>(true)) add(*t, "laser");
    s.wind = stage.wind() != nullptr;
    return s;
}

class GenerationTest : public StageTest {};

// Surveys 60 seeded arenas in each of ten leagues. Hard limits are checked on every arena, while
// what should merely turn up now and then is gathered over the seeds and checked after the inner
// loop.
TEST_F(GenerationTest, EveryLeagueFollowsItsStageAndTrapRules) {
    const std::map<int, std::set<int>> typesByLeague = {
        {1, {1}}, {2, {1, 2}}, {3, {1, 2, 3}}, {4, {1, 2, 3, 4}}, {5, {1, 2, 3, 4}},
        {6, {1, 2, 3, 4}}, {7, {1, 2, 3, 4}}, {8, {1, 2, 3, 4}}, {9, {2, 3, 4}}, {10, {2, 3, 4}}};
    // Caps the expected counts below, since a type can ask for more platforms than the content
    // defines.
    const int platformsInSet = static_cast<int>(gameplay::StageContent::Get().generate.platforms.size());
    const auto& widths = gameplay::StageContent::Get().groundScale;
    constexpr int kSeeds = 60;

    for (int league = 1; league <= 10; ++league) {
        std::set<int> typesSeen;
        std::set<std::string> trapKindsSeen;
        int winds = 0;
        for (int seed = 0; seed < kSeeds; ++seed) {
            SCOPED_TRACE(testing::Message() << "league " << league << " seed " << seed);
            // Scene and physics are emptied before each arena so that nothing of the previous one
            // is surveyed. The seed has to be set before Stage() because generation draws from it,
            // and fixed seeds make a failure repeatable.
            engine::SceneManager::Reset();
            engine::PhysicsWorld::Instance().Reset();
            engine::Random::InitState(1000 + static_cast<std::uint64_t>(seed));
            League(league);
            GameStage& stage = Stage();
            const Survey s = Read(stage);

            // This must stop the test on failure: the tables below are indexed with type - 1 and
            // hold entries for types 1 to 4 only.
            ASSERT_TRUE(typesByLeague.at(league).count(s.type)) << "type " << s.type;
            typesSeen.insert(s.type);

            // Ground by type: widths 1..3, none for 4.
            EXPECT_EQ(s.groundActive, s.type != 4);
            if (s.type != 4) {
                EXPECT_FLOAT_EQ(s.groundWidth, widths[static_cast<std::size_t>(s.type - 1)]);
            }

            // Platform counts by type, never more than the set holds.
            const int lo[] = {0, 0, 2, 5}, hi[] = {4, 5, 7, 7};
            // Type 3, for example, allows 2 to 7 platforms. If the set held only 6, the accepted
            // range would become 2 to 6.
            EXPECT_GE(s.activePlatforms, std::min(lo[s.type - 1], platformsInSet));
            EXPECT_LE(s.activePlatforms, std::min(hi[s.type - 1], platformsInSet));
            if (league < 3) {
                EXPECT_EQ(s.vanishing, 0);
            }

            // Start points: every active platform, then the ground's four; the first four differ.
            ASSERT_EQ(static_cast<int>(stage._startPoints.size()), s.activePlatforms + (s.groundActive ? 4 : 0));
            // Guards the loop below, which reads the first four points. A type 4 stage has no
            // ground points and must reach four with platforms alone.
            ASSERT_GE(stage._startPoints.size(), 4u);
            for (int i = 0; i < 4; ++i)
                for (int j = i + 1; j < 4; ++j) EXPECT_NE(stage._startPoints[i], stage._startPoints[j]);

            int groundTraps = 0;
            std::map<std::uint64_t, std::vector<std::string>> byPlatform;
            for (const auto& t : s.traps) {
                SCOPED_TRACE(testing::Message() << t.kind << (t.onGround ? " on the ground" : " on a platform"));
                trapKindsSeen.insert(t.kind);
                // True for a trap on a top or an underside, whose up has no x part. A trap on a
                // side points along x.
                const bool vertical = std::abs(t.up.x) < 1e-4f;
                if (t.onGround) {
                    ++groundTraps;
                    EXPECT_NE(t.kind, "electric");
                    // A trap on a side has an up.y of about 0 and passes despite rounding, while
                    // one on the underside would have -1.
                    EXPECT_GT(t.up.y, -0.01f);  // never under the ground
                } else {
                    // Only moving platforms carry traps; vanishing ones never do.
                    EXPECT_TRUE(t.platformMoves);
                    EXPECT_FALSE(t.platformVanishes);
                    byPlatform[t.platform].push_back(t.kind);
                }
                // Repeats the trap rules league by league. A new league needs its own case here,
                // or it falls under the rules of 9 and 10.
                switch (league) {
                    case 1: ADD_FAILURE() << "league 1 has no traps"; break;
                    case 2: case 5: EXPECT_EQ(t.kind, "fire"); break;
                    case 3: case 6: EXPECT_EQ(t.kind, "electric"); break;
                    case 4: case 7:
                        EXPECT_EQ(t.kind, "laser");
                        EXPECT_TRUE(vertical);  // never on the ground's sides
                        break;
                    case 8:
                        if (t.onGround) {
                            EXPECT_EQ(t.kind, "fire");
                        } else {
                            // On platforms league 8 leaves fire and electric, while its ground
                            // carries fire alone.
                            EXPECT_NE(t.kind, "laser");
                        }
                        break;
                    default:
                        // Leagues 9 and 10 mix all kinds: the ground's sides take fire only, and
                        // its top takes fire or laser.
                        if (t.onGround && !vertical) {
                            EXPECT_EQ(t.kind, "fire");
                        }
                        if (t.onGround && vertical) {
                            EXPECT_NE(t.kind, "electric");
                        }
                        break;
                }
            }
            // Type 1 tries 5 ground places, 2 at most 4, 3 tries 3, 4 has no ground.
            const int maxGround[] = {5, 4, 3, 0};
            EXPECT_LE(groundTraps, maxGround[s.type - 1]);
            for (const auto& [platform, kinds] : byPlatform) {
                // A platform has two places, its top and its underside, and at most one of its
                // traps may be electric.
                EXPECT_LE(kinds.size(), 2u) << platform;
                EXPECT_LE(std::count(kinds.begin(), kinds.end(), "electric"), 1) << platform;
            }
            if (league < 5) {
                EXPECT_FALSE(s.wind);
            }
            // Adds 1 for each arena with wind, for the share checked after the seeds.
            winds += s.wind;
        }
        SCOPED_TRACE(testing::Message() << "league " << league);
        // The rarest type has a share of 10 percent, so 60 independent rolls would miss it with a
        // chance of about 0.9^60, or 0.2 percent. With fixed seeds the outcome does not vary
        // between runs.
        EXPECT_EQ(typesSeen, typesByLeague.at(league));
        if (league >= 5) {
            // With 60 seeds the count must lie strictly between 15 and 45.
            EXPECT_GT(winds, kSeeds / 4);  // about half of the battles
            EXPECT_LT(winds, kSeeds * 3 / 4);
        }
        if (league >= 2) {
            EXPECT_FALSE(trapKindsSeen.empty());
        }
        if (league >= 9) {
            EXPECT_EQ(trapKindsSeen, (std::set<std::string>{"electric", "fire", "laser"}));
        }
    }
}

// Checks the position of each fire trap against the direction it points in. Both ground and
// platforms have their origin in the middle of the top face, so local y is 0 on top and minus the
// thickness at the bottom.
TEST_F(GenerationTest, TrapsSitOnTheFaceTheyPointOutOf) {
    League(2);  // fire everywhere
    int checked = 0;
    // The count is looked at between seeds only, so every arena that is begun is checked
    // completely, and seeds are added until three ground traps have been seen.
    for (int seed = 0; seed < 20 && checked < 3; ++seed) {
        engine::SceneManager::Reset();
        engine::PhysicsWorld::Instance().Reset();
        engine::Random::InitState(77 + static_cast<std::uint64_t>(seed));
        // Type 1 is forced because it tries the most ground places.
        GameStage& stage = Stage(1);
        auto& ground = *stage._ground;
        const float half = ground.size().x / 2, height = ground.size().y;
        for (auto* trap : stage._generate->GetComponentsInChildren<gameplay::Stage_TrapFire>(true)) {
            // Platform traps are left to the second loop, which measures them against their own
            // platform.
            if (!trap->transform().parent()->gameObject().CompareTag("Ground")) continue;
            const Vector3 local = trap->transform().localPosition();
            const Vector3 up = trap->transform().up();
            if (up.y > 0.5f) {  // on top: in the middle or 2 units in from either end
                EXPECT_NEAR(local.y, 0, 1e-4f);
                const float ax = std::abs(local.x);
                // With a half width of 10, for example, the allowed places are x = -8, 0 and 8.
                EXPECT_TRUE(ax < 1e-4f || std::abs(ax - (half - 2)) < 1e-4f) << local.x;
            } else {  // on a side: its middle, pointing outwards
                EXPECT_NEAR(std::abs(local.x), half, 1e-4f);
                EXPECT_NEAR(local.y, -height / 2, 1e-4f);
                // Up must have the sign of the side the trap is on, so a trap pointing into the
                // block fails.
                EXPECT_NEAR(up.x, local.x > 0 ? 1.0f : -1.0f, 1e-4f);
            }
            ++checked;
        }
        // A moving platform's underside trap hangs from its bottom face, upside down.
        for (auto* trap : stage._platforms->gameObject().GetComponentsInChildren<gameplay::Stage_TrapFire>(true)) {
            auto* platform = trap->transform().parent()->gameObject().GetComponent<gameplay::StagePlatform>();
            ASSERT_NE(platform, nullptr);
            const float thickness = platform->boxCollider()->size().y;
            const float up = trap->transform().up().y;
            EXPECT_NEAR(std::abs(up), 1, 1e-4f);
            // On a platform 0.5 thick, for example, a trap pointing up sits at 0 and one pointing
            // down at -0.5.
            EXPECT_NEAR(trap->transform().localPosition().y, up > 0 ? 0 : -thickness, 1e-4f);
        }
    }
    // Without a single ground trap the checks in the first loop would pass without testing
    // anything.
    EXPECT_GT(checked, 0);
}

// Forces each of the three types that have ground, so one league is enough to see every width.
TEST_F(GenerationTest, GroundWidthLedgesAndMaterialAreShared) {
    League(4);
    for (int type = 1; type <= 3; ++type) {
        SCOPED_TRACE(type);
        engine::SceneManager::Reset();
        engine::PhysicsWorld::Instance().Reset();
        GameStage& stage = Stage(type);
        gameplay::StageGround& ground = *stage._ground;
        const float w = stage._groundScale[static_cast<std::size_t>(type - 1)];
        EXPECT_FLOAT_EQ(ground.size().x, w);
        EXPECT_FLOAT_EQ(ground._model->localScale().x, w);
        // The ledges must move with the width: a ground 20 wide has them at -10 and 10, level with
        // its top.
        EXPECT_EQ(ground._ledgeLeft->localPosition(), Vector3(-w / 2, 0, 0));
        EXPECT_EQ(ground._ledgeRight->localPosition(), Vector3(w / 2, 0, 0));
        // The fighters grab ledges by this tag, just outside the block's top corners.
        auto* grab = ground._ledgeRight->GetChild(0);
        EXPECT_TRUE(grab->gameObject().CompareTag("Ledge"));
        EXPECT_GT(grab->position().x, w / 2);

        // One material for every piece, tiled by the piece's own size.
        auto* groundRenderer = ground._model->gameObject().GetComponent<engine::RendererComponent>();
        const auto texture = groundRenderer->sharedMaterial()->mainTexture();
        ASSERT_NE(texture, nullptr);
        // The texture repeats 0.2 times per unit of width, so a wider ground shows more bricks
        // instead of stretched ones. A width of 10 gives 2 repeats.
        EXPECT_NEAR(groundRenderer->sharedMaterial()->mainTextureScale().x, w * 0.2f, 1e-5f);
        for (engine::Transform* child : stage._platforms->children()) {
            if (!child->gameObject().activeSelf()) continue;
            auto* platform = child->gameObject().GetComponent<gameplay::StagePlatform>();
            auto* renderer = platform->model()->gameObject().GetComponent<engine::RendererComponent>();
            // Compares the texture object itself, so an equal-looking copy would fail. Only the
            // tiling differs from piece to piece, here at 0.1 per unit.
            EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), texture);
            EXPECT_NEAR(renderer->sharedMaterial()->mainTextureScale().x, platform->size() * 0.1f, 1e-5f);
        }
    }
}

// Forces type 4, where the ground is off and the platforms have to supply all the start points.
TEST_F(GenerationTest, WithoutGroundEveryStartPointIsOnAPlatform) {
    League(6);
    GameStage& stage = Stage(4);
    EXPECT_FALSE(stage._ground->gameObject().activeSelf());
    EXPECT_EQ(stage.groundSize(), 0);
    // A platform's start point lies 0.25 above its origin. The same offset is applied here so that
    // the points can be compared exactly.
    std::vector<Vector3> tops;
    for (engine::Transform* child : stage._platforms->children())
        if (child->gameObject().activeSelf()) tops.push_back(child->position() + Vector3(0, 0.25f, 0));
    EXPECT_GE(tops.size(), 5u);
    EXPECT_LE(tops.size(), 7u);
    // Equal sizes together with the search below rule out both a point off the platforms and extra
    // points.
    ASSERT_EQ(stage._startPoints.size(), tops.size());
    for (const Vector3& p : stage._startPoints) EXPECT_NE(std::find(tops.begin(), tops.end(), p), tops.end());
    for (int i = 0; i < 4; ++i) EXPECT_NE(std::find(tops.begin(), tops.end(), stage.GetPlayerStartPosition(i)), tops.end());
}

TEST_F(GenerationTest, RespawnIsTenAboveOneOfTheFourStartPoints) {
    League(3);
    GameStage& stage = Stage();
    // Copies the four points that respawns are drawn from. Later ones in the list are not valid
    // respawn places.
    const std::vector<Vector3> first(stage._startPoints.begin(), stage._startPoints.begin() + 4);
    std::set<int> used;
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = stage.GetRandomRespawnPosition();
        int match = -1;
        // A respawn keeps the z of its start point, lies exactly 10 higher and may shift by up to
        // 1 along x. The extra 0.0001 absorbs float rounding.
        for (int k = 0; k < 4; ++k)
            if (std::abs(p.y - first[k].y - 10) < 1e-4f && std::abs(p.x - first[k].x) <= 1.0001f && p.z == first[k].z)
                match = k;
        ASSERT_GE(match, 0) << p.x << " " << p.y;
        used.insert(match);
    }
    // All four points have to be used. With an even draw, 200 tries make missing one practically
    // impossible.
    EXPECT_EQ(used.size(), 4u);
}

// Guards the build against running twice. Here the first question comes before any frame has run,
// so it must build the stage itself, and the later start must leave that result alone.
TEST_F(GenerationTest, AStageBuildsOnceWhicheverAsksFirst) {
    League(7);
    GameObject* root = engine::Instantiate(gameplay::StagePrefabs::kGameStage);
    auto* stage = root->GetComponent<GameStage>();
    EXPECT_EQ(GameStage::Instance, stage);
    const Vector3 slot0 = stage->GetPlayerStartPosition(0);  // the battle asks before the stage starts
    // Taken as a copy, since comparing the live list with itself after the frames would prove
    // nothing.
    const auto points = stage->_startPoints;
    Frames(2);  // the stage's own start
    EXPECT_EQ(stage->_startPoints, points);
    EXPECT_EQ(stage->GetPlayerStartPosition(0), slot0);
    // A slot beyond the points is a caller's mistake: reported, and a real point is given.
    EXPECT_NE(std::find(points.begin(), points.end(), stage->GetPlayerStartPosition(99)), points.end());
}

TEST_F(GenerationTest, ACountAboveThePlatformSetActivatesAllOfIt) {
    // A hand-made generator arena with only two platforms, asked for type 4 (5 to 7 platforms).
    auto& root = GameObject::Create("Stage");
    auto& stage = root.AddComponent<GameStage>();
    auto& generate = GameObject::Create("Generate", &root.transform());
    auto& platforms = GameObject::Create("Platforms", &generate.transform());
    for (float x : {-3.0f, 3.0f}) {
        auto& p = GameObject::Create("P", &platforms.transform());
        p.transform().SetLocalPosition(Vector3(x, 4, 0));
        p.AddComponent<engine::BoxCollider>();
        p.AddComponent<gameplay::StagePlatform>();
    }
    // The stage's fields have to be filled in before InitStage, which is called by hand because no
    // frame runs here to start the component.
    stage._generate = &generate;
    stage._platforms = &platforms.transform();
    stage._testStageType = 4;
    stage.InitStage();
    for (engine::Transform* child : platforms.transform().children()) EXPECT_TRUE(child->gameObject().activeSelf());
    // One point for each platform, and none from a ground because this arena has none. Choosing a
    // respawn must therefore cope with fewer than four points.
    EXPECT_EQ(stage._startPoints.size(), 2u);
    // Two start points only: respawns stay on them.
    const Vector3 p = stage.GetRandomRespawnPosition();
    // The platform's height 4, plus 0.25 to its start point, plus 10 for the respawn.
    EXPECT_NEAR(p.y, 14.25f, 1e-4f);
}

TEST_F(GenerationTest, AnElectrifiedTopBlocksTheUndersideTrap) {
    // League 3 puts electrified platforms on platforms and nothing on the ground.
    League(3);
    int electrified = 0;
    for (int seed = 0; seed < 40; ++seed) {
        engine::SceneManager::Reset();
        engine::PhysicsWorld::Instance().Reset();
        engine::Random::InitState(500 + static_cast<std::uint64_t>(seed));
        // Type 3 is forced because it has at least 2 platforms, so each seed offers places for a
        // trap.
        GameStage& stage = Stage(3);
        for (engine::Transform* child : stage._platforms->children()) {
            const auto traps = child->gameObject().GetComponentsInChildren<gameplay::Stage_TrapElectricPlatform>(true);
            EXPECT_LE(traps.size(), 1u);
            // Platforms without a trap are skipped, so the name below is required only of
            // electrified ones.
            if (traps.empty()) continue;
            ++electrified;
            EXPECT_EQ(child->gameObject().name(), "electric_platform");
        }
    }
    // Makes sure that the name check ran at least once over the 40 seeds.
    EXPECT_GT(electrified, 0);
}

TEST_F(GenerationTest, TutorialArenaIsFixed) {
    League(7, true);  // a league with traps and wind, which the tutorial never has
    // Ten different random states must all lead to the same arena, which shows that nothing in it
    // depends on a draw.
    for (int seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE(seed);
        engine::SceneManager::Reset();
        engine::PhysicsWorld::Instance().Reset();
        engine::Random::InitState(9000 + static_cast<std::uint64_t>(seed));
        GameStage& stage = Stage();
        EXPECT_FALSE(stage._generate->activeSelf());
        EXPECT_TRUE(stage._tutorial->activeSelf());
        EXPECT_EQ(stage.wind(), nullptr);
        // Laser is the one kind league 7 places, so searching for it is enough to show that the
        // league's trap rules were not applied.
        EXPECT_TRUE(stage._tutorial->GetComponentsInChildren<gameplay::Stage_TrapLaserGun>(true).empty());
        const float s = stage.groundSize();
        EXPECT_FLOAT_EQ(s, gameplay::StageContent::Get().tutorial.ground.width);
        ASSERT_EQ(stage._startPoints.size(), 4u);
        // The first two fighters stand an eighth of the width to either side of the middle: at a
        // width of 16 that is x = -2 and x = 2.
        EXPECT_EQ(stage.GetPlayerStartPosition(0), Vector3(-s / 8, 1.5f, 0));
        EXPECT_EQ(stage.GetPlayerStartPosition(1), Vector3(s / 8, 1.5f, 0));
        // The platform root has to be the tutorial's own and not the one under the generated
        // arena, which is switched off.
        EXPECT_EQ(stage._platforms->gameObject().name(), "Platforms");
        EXPECT_TRUE(stage._platforms->IsChildOf(&stage._tutorial->transform()));
    }
}

TEST_F(GenerationTest, OneLightAndSkyLookIsChosen) {
    std::set<int> chosen;
    for (int seed = 0; seed < 30; ++seed) {
        engine::SceneManager::Reset();
        // Render settings outlive the scene, so they are reset as well. Otherwise the skybox of an
        // earlier seed could satisfy the check below.
        engine::RenderSettings::Reset();
        engine::Random::InitState(300 + static_cast<std::uint64_t>(seed));
        Stage();
        auto* lighting = GameObject::FindObjectOfType<gameplay::StageLighting>();
        ASSERT_NE(lighting, nullptr);
        ASSERT_GE(lighting->_enviromentalSettings.size(), 3u);
        chosen.insert(lighting->chosen());
        int lit = 0;
        // Counts the active lights over all the looks, because a second one left on would light
        // the stage twice.
        for (const auto& look : lighting->_enviromentalSettings) lit += look.DirectionalLight->activeSelf();
        EXPECT_EQ(lit, 1);
        const auto& picked = lighting->_enviromentalSettings[static_cast<std::size_t>(lighting->chosen())];
        EXPECT_TRUE(picked.DirectionalLight->activeSelf());
        EXPECT_EQ(engine::RenderSettings::skybox(), picked.Skybox);
    }
    // Over 30 seeds at least three looks must come up, so a choice stuck on one look fails.
    EXPECT_GE(chosen.size(), 3u);
}

// A surface is painted once and shared by every arena built from its definition; anything its
// pixels depend on gives a texture of its own.
TEST(StageSurfaceTexture, OnePerDefinition) {
    using Def = gameplay::StageContent::SurfaceDef;
    // The definition is the test's own, so the result does not depend on the surfaces in the stage
    // content.
    const Def def{"test_wall", "bricks", {0.6f, 0.3f, 0.2f}, {0.2f, 0.1f, 0.1f}, {0.9f, 0.7f, 0.6f}};
    const auto first = gameplay::StageLooks::SurfaceTexture(def);
    ASSERT_TRUE(first);
    EXPECT_EQ(gameplay::StageLooks::SurfaceTexture(def), first);
    // Each edit changes a single field, so a failure names the one that the lookup or the painting
    // ignores.
    const std::pair<const char*, void (*)(Def&)> edits[] = {
        {"name", [](Def& d) { d.name = "test_wall_2"; }},
        {"pattern", [](Def& d) { d.pattern = "tiles"; }},
        {"base", [](Def& d) { d.base.y += 0.1f; }},
        {"dark", [](Def& d) { d.dark.z += 0.1f; }},
        {"light", [](Def& d) { d.light.x -= 0.1f; }},
    };
    for (const auto& [field, edit] : edits) {
        // Works on a copy, so the edits do not build up and each texture differs from the first by
        // one field only.
        Def other = def;
        edit(other);
        const auto texture = gameplay::StageLooks::SurfaceTexture(other);
        ASSERT_TRUE(texture) << field;
        EXPECT_NE(texture, first) << field;
        // A different object is not enough, the picture must differ too. This holds for the name
        // as well, so the name has to influence the painting and not just the lookup.
        EXPECT_NE(texture->pixels(), first->pixels()) << field;
        // Asking again with the edited definition must return the same object, so variants are
        // shared just like the first one.
        EXPECT_EQ(gameplay::StageLooks::SurfaceTexture(other), texture) << field;
    }
}

}  // namespace
}  // namespace stage_test
