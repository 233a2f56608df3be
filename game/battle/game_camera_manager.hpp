#pragma once
// The battle camera: puts the stage and every fighter into the target group that the main
// virtual camera frames, shows each fighter in turn before the battle (the intro), and shakes the
// camera on clashes, hits and knock-outs.
#include "engine/camera/virtual_camera.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace gameplay {

class CameraShake;
class CameraTargetGroupControl;

class GameCameraManager : public engine::Component {
public:
    // The live manager; a new one takes the place once the previous one is gone.
    static GameCameraManager* Instance();

    engine::Ref<engine::VirtualCamera> _VCamIntro;
    engine::Ref<CameraTargetGroupControl> targetGroup;
    engine::Ref<gameplay::CameraShake> _shake;

    static constexpr float kIntroPlayerSeconds = 0.8f;
    static constexpr float kIntroOpponentSeconds = 0.5f;
    struct ShakeLevel {
        float time;
        float amplitude;
    };
    static constexpr ShakeLevel kClashShake{0.3f, 2};
    static constexpr ShakeLevel kHitShake{0.1f, 2};
    static constexpr ShakeLevel kCriticalHitShake{0.1f, 4};
    static constexpr ShakeLevel kOutShake{0.7f, 10};

    // Adds the stage to the group (weight 0.5, radius 1) and starts listening to the shake triggers.
    void Init();
    void StartIntro();
    bool isIntroRunning() const { return _intro.IsRunning(); }
    void CameraShake(float time, float amplitude);
    engine::VirtualCamera* GetActiveVCam() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Intro();
    void Listen(bool on);
    void OnAttackCrash();
    void OnGotDamage(engine::Vector3 position, float damage, bool critical);
    void OnOut();

    engine::RoutineHandle _intro;
    bool _listening = false;
};

}  // namespace gameplay
