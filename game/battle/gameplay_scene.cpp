/*
 * Builds a battle scene: the templates are registered first, then the controller, cameras, stage,
 * sounds and interface are created. The builders name their objects from BattleSceneNames and wire
 * the components together by hand. Callers steer two things through BattleSceneOptions, the sound
 * bank and the interface, and each has a built-in fallback here. The controller has to exist
 * before the stage is instantiated, and the templates before either.
 */
#include "game/battle/gameplay_scene.hpp"

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/builtin_sounds.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/camera/camera_brain.hpp"
#include "engine/camera/camera_target_group.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/battle/audio_random_container.hpp"
#include "game/battle/battle_effects.hpp"
#include "game/battle/camera_shake.hpp"
#include "game/battle/camera_target_group_control.hpp"
#include "game/battle/game_camera_manager.hpp"
#include "game/battle/game_play.hpp"
#include "game/battle/game_play_audio.hpp"
#include "game/battle/headless_battle_ui.hpp"
#include "game/battle/ui_wait_for_opponents.hpp"
#include "game/fighter/fighter_prefab.hpp"
#include "game/fighter/physics_layers.hpp"
#include "game/stage/stage_prefabs.hpp"

namespace gameplay {

// The lambda runs on the first call only; each later call returns another shared pointer to the
// same bank. The static holds its own share, so the bank outlives the scenes that use it.
std::shared_ptr<engine::SoundBank> BuiltInSounds() {
    static std::shared_ptr<engine::SoundBank> bank = [] {
        auto b = std::make_shared<engine::SoundBank>();
        engine::AddBuiltinSounds(*b);
        return b;
    }();
    return bank;
}

namespace {
using Names = BattleSceneNames;

// The side view: the camera rig frames the group of the stage and the fighters from negative z.
GameCameraManager& BuildCameraRig() {
    // One real camera carries the brain, and two virtual cameras describe the shots. The main one
    // follows the target group's transform, so the group object is created before it.
    auto& camObj = engine::GameObject::Create(Names::kMainCamera);
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition({0, 4, -30});
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.fieldOfView = 50;
    cam.farClipPlane = 500;
    camObj.AddComponent<engine::CameraBrain>().defaultBlend = 0.4f;

    auto& groupObj = engine::GameObject::Create(Names::kTargetGroup);
    groupObj.AddComponent<engine::CameraTargetGroup>();
    auto& group = groupObj.AddComponent<CameraTargetGroupControl>();

    auto& mainObj = engine::GameObject::Create(Names::kMainVCam);
    auto& main = mainObj.AddComponent<engine::VirtualCamera>();
    main.priority = 10;
    main.fieldOfView = 50;
    main.follow = &groupObj.transform();
    // Portrait: the width is what runs out, so the fighters fill most of it; near and far limits
    // keep a lone pair from filling the screen and a scattered field from shrinking to dots.
    main.framingSize = 0.85f;
    main.minDistance = 14;
    main.maxDistance = 46;
    main.groupOffset = {0, 1.5f, 0};
    main.damping = 0.35f;
    auto& shake = mainObj.AddComponent<CameraShake>();
    // The shake sits on the same object as the virtual camera it points to. Each virtual camera
    // has a shake of its own, so adding a third camera means wiring one for it too.
    shake._vcam = &main;

    auto& introObj = engine::GameObject::Create(Names::kIntroVCam);
    auto& intro = introObj.AddComponent<engine::VirtualCamera>();
    // Priority 20 against the main camera's 10 puts the intro shot ahead while it is active. It is
    // switched off below, so the scene starts with the main camera as the only active virtual one.
    intro.priority = 20;
    intro.fieldOfView = 40;
    intro.followOffset = {0, 1.5f, -9};
    intro.damping = 0.15f;
    introObj.AddComponent<CameraShake>()._vcam = &intro;
    introObj.SetActive(false);

    auto& managerObj = engine::GameObject::Create(Names::kCameraManager);
    auto& manager = managerObj.AddComponent<GameCameraManager>();
    // The manager gets the intro camera, the group and the main camera's shake. The intro camera's
    // shake is not handed over.
    manager._VCamIntro = &intro;
    manager.targetGroup = &group;
    manager._shake = &shake;
    return manager;
}

// Source, grunts and battle audio share one object. Each grunt can vary between 0.8 and 1.0 in
// volume and 0.9 and 1.15 in pitch, so that repeats sound less alike.
void BuildAudio(engine::SoundBank& bank) {
    auto& go = engine::GameObject::Create(Names::kAudio);
    auto& source = go.AddComponent<engine::AudioSource>();
    // Grunts play on their own source but are effects all the same: muted with the effects.
    source.SetOutputAudioMixerGroup(std::string(engine::AudioMixer::kSFX));
    auto& grunts = go.AddComponent<AudioRandomContainer>();
    grunts.randomVolume = true;
    grunts.volumeMin = 0.8f;
    grunts.volumeMax = 1.0f;
    grunts.randomPitch = true;
    grunts.pitchMin = 0.9f;
    grunts.pitchMax = 1.15f;
    auto& audio = go.AddComponent<GamePlayAudio>();
    audio._randomGrunts = &grunts;
    audio.UseSounds(bank);
}

// The rect transform is added before HeadlessBattleUI, because that component's Awake looks for
// one on its own object to decide whether the win and lose labels get text.
void BuildHeadlessUI() {
    auto& go = engine::GameObject::Create(Names::kUI);
    go.AddComponent<engine::Canvas>();
    go.AddComponent<engine::CanvasScaler>();
    go.AddComponent<engine::RectTransform>();
    go.AddComponent<HeadlessBattleUI>();
}
}  // namespace

// Can be called again: one template name stands for each group, and a group whose name is already
// known is skipped whole. A game that registers its own kPlayer first therefore keeps it, but
// nothing else from FighterPrefab::Register is added either. The physics layers are set up on
// every call.
void RegisterBattleTemplates() {
    PhysicsLayers::Setup();
    if (!engine::Prefabs::Has(FighterPrefab::kPlayer)) FighterPrefab::Register();
    if (!engine::Prefabs::Has(StagePrefabs::kGameStage)) StagePrefabs::Register();
    if (!engine::Prefabs::Has(BattleEffects::kDead)) BattleEffects::Register();
}

void BuildGamePlayScene(engine::Scene& scene, const BattleSceneOptions& options) {
    RegisterBattleTemplates();

    // First, so the stage's hazards find the battle when they wake.
    engine::GameObject::Create(Names::kGamePlay).AddComponent<GamePlay>();
    BuildCameraRig();
    // A missing stage is logged and the build goes on, so the sounds and the interface are still
    // created.
    if (!engine::Instantiate(StagePrefabs::kGameStage))
        engine::Log::Error("[gameplay] the stage template makes nothing; the fighters have no arena");
    // BuildAudio takes a plain reference. For the built-in bank the temporary pointer ends with
    // this statement, and the static in BuiltInSounds keeps the bank alive.
    BuildAudio(options.sounds ? *options.sounds : *BuiltInSounds());
    // A given hud replaces the headless interface entirely, so it has to create an IBattleUI
    // itself. It is also the one builder that receives the scene.
    if (options.hud)
        options.hud(scene);
    else
        BuildHeadlessUI();
}

void BuildWaitForOpponentsPanel(engine::GameObject& panel) { utils::UI_WaitForOpponents::Build(panel); }

}  // namespace gameplay
