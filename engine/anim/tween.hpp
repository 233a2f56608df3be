#pragma once
// Tween: a value moved from where it is to a target over time, with an easing curve, a delay and
// loops (n or forever; restarting or going back and forth). Tweens run on game time, or on real
// time when asked (so they move while the game is paused at a time scale of 0). A tween whose
// target object is destroyed stops quietly, without its completion callback.
//
//   Tween::LocalMoveY(icon.transform(), 300, 0.5f).SetEase(Ease::OutBack);
//   Tween::Scale(panel, Vector3(1), 0.2f).SetDelay(1.5f).SetUnscaledTime(true).OnComplete([] { ... });
//   auto t = Tween::To(get, set, 1.0f, 0.5f, &owner).SetLoops(-1, LoopType::Yoyo);  ...  t.Kill();
//
// The start value is read when the tween starts moving (after its delay), as common tween
// libraries do. Tweens are driven by TweenSystem, which attaches itself to the running
// application when the first tween is made.
#include <functional>
#include <memory>

#include "engine/anim/ease.hpp"
#include "engine/app/system.hpp"
#include "engine/core/math.hpp"
#include "engine/core/color.hpp"

namespace engine {

class Application;
class Object;
class Transform;

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenState;
}

class Tween {
public:
    Tween() = default;

    // Transforms.
    static Tween Move(Transform& t, const Vector3& to, float duration);
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween LocalMove(Transform& t, const Vector3& to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration);
    static Tween LocalMoveY(Transform& t, float to, float duration);
    static Tween Scale(Transform& t, const Vector3& to, float duration);
    static Tween Scale(Transform& t, float to, float duration);
    static Tween ScaleX(Transform& t, float to, float duration);
    static Tween ScaleY(Transform& t, float to, float duration);
    // To a rotation (Euler degrees) by the shortest way; `beyond360` turns through the Euler
    // values instead, so (0, 0, 720) spins twice.
    static Tween Rotate(Transform& t, const Vector3& euler, float duration, bool beyond360 = false);
    static Tween LocalRotate(Transform& t, const Vector3& euler, float duration, bool beyond360 = false);
    // UI values: UITween (engine/ui/ui_tween.hpp).
    // Anything: a getter and a setter. With a target the tween stops when it is destroyed.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration, Object* target = nullptr);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& to, float duration,
                    Object* target = nullptr);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, const Color& to, float duration,
                    Object* target = nullptr);

    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction curve);  // a designer's curve: progress for t in 0..1
    Tween& SetDelay(float seconds);
    // loops < 0 repeats for ever. Yoyo runs every other loop backwards, so an even count ends
    // where it started.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUnscaledTime(bool unscaled);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);

    // Stops it; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool valid() const { return _s != nullptr; }
    bool IsActive() const;    // made and neither finished nor killed
    bool IsPlaying() const;   // active and not paused
    bool IsComplete() const;  // ran to its end
    float Elapsed() const;    // seconds of movement so far (not counting the delay)

    // Every tween on a target (a Transform, a Graphic, a CanvasGroup, any Object given to To).
    static int KillAll(const Object* target, bool complete = false);
    static void KillAll();
    static int ActiveCount();
    // Advances every tween; the system calls it once a frame.
    static void Update(float deltaTime, float unscaledDeltaTime);

private:
    explicit Tween(std::shared_ptr<detail::TweenState> s) : _s(std::move(s)) {}
    template <class T>
    friend Tween MakeTween(const Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration);
    std::shared_ptr<detail::TweenState> _s;
};

// Runs the tweens once a frame, after LateUpdate.
class TweenSystem final : public System {
public:
    static TweenSystem& Get();
    static void Ensure();
    int order() const override { return 5; }
    void OnLateFrame() override;
    void OnShutdown() override;

private:
    Application* _attached = nullptr;
};

}  // namespace engine
