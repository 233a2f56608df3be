/*
 * Moves values over time through a shared list of tween states that the frame loop advances. The
 * factories wrap a getter and a setter in closures, and MakeTween stores those in a state held by
 * both the list and the returned handle, so chained setters still change it. TweenSystem calls
 * Update in its late-frame hook, which steps the listed states and then drops the inactive ones. A
 * state's capture must run before its apply, because apply reads the start value that capture
 * stored. The list has no lock, so tweens belong on one thread.
 */
#include "engine/anim/tween.hpp"

#include <cmath>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace engine {
namespace detail {
struct TweenState {
    const Object* targetPtr = nullptr;
    std::shared_ptr<Liveness> targetLife;  // watched, not owned
    std::function<void()> capture;         // reads the start value
    std::function<void(float)> apply;      // writes start + (end - start) * progress
    float duration = 0;
    float delayLeft = 0;
    float elapsed = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;  // the usual default of tween libraries
    EaseFunction curve;
    bool unscaled = false;
    bool started = false;
    bool playing = true;
    bool active = true;
    bool complete = false;
    std::function<void()> onComplete, onUpdate;

    bool targetAlive() const { return !targetLife || targetLife->alive; }
    float Progress(float t) const { return curve ? curve(t) : Evaluate(ease, t); }
    // The progress at the very end of all loops.
    float FinalProgress() const {
        // An even Yoyo count ends on a backward loop: 2 loops finish at 0, 3 at 1. Endless tweens
        // use 1, which matters when they are killed with completion.
        bool backAtStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
        return backAtStart ? 0.0f : 1.0f;
    }
};
}  // namespace detail

namespace {
std::vector<std::shared_ptr<detail::TweenState>>& Active() {
    static std::vector<std::shared_ptr<detail::TweenState>> list;
    return list;
}

// The flags change before the callbacks run, so a callback sees the tween as complete and a Kill
// from inside it does nothing.
void Finish(detail::TweenState& s) {
    s.active = false;
    s.complete = true;
    if (s.onUpdate) s.onUpdate();
    // Runs a copy, so the callback may replace onComplete through a handle without destroying the
    // function being executed.
    if (auto fn = s.onComplete) fn();
}

void Step(detail::TweenState& s, float dt) {
    if (!s.active || !s.playing) return;
    // Must come before capture and apply, whose closures may refer to the target.
    if (!s.targetAlive()) {
        s.active = false;  // the target went away: stop without a word
        return;
    }
    if (s.delayLeft > 0) {
        s.delayLeft -= dt;
        if (s.delayLeft > 0) return;
        // With 0.010 s of delay left and a 0.016 s frame, delayLeft becomes -0.006 and the tween
        // moves for 0.006 s.
        dt = -s.delayLeft;  // the rest of the frame counts as movement
        s.delayLeft = 0;
    }
    if (!s.started) {
        s.started = true;
        s.capture();
    }
    s.elapsed += dt;
    // Ends at once, even with endless loops, and keeps the divisions below away from zero.
    if (s.duration <= 0) {
        s.apply(s.Progress(s.FinalProgress()));
        Finish(s);
        return;
    }
    if (s.loops >= 0 && s.elapsed >= s.duration * static_cast<float>(std::max(s.loops, 1))) {
        s.apply(s.Progress(s.FinalProgress()));
        Finish(s);
        return;
    }
    // For a duration of 0.5 and 0.7 elapsed, loopsDone is 1 and local is 0.4; a Yoyo tween is then
    // running backwards and evaluates at 0.6.
    float loopsDone = std::floor(s.elapsed / s.duration);
    float local = (s.elapsed - loopsDone * s.duration) / s.duration;
    bool backwards = s.loopType == LoopType::Yoyo && static_cast<long long>(loopsDone) % 2 == 1;
    s.apply(s.Progress(backwards ? 1 - local : local));
    if (s.onUpdate) s.onUpdate();
}

// t is not clamped, so overshooting curves can pass beyond a and b.
template <class T>
T LerpValue(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
}  // namespace

// Only registers the tween: the getter and setter are first called from a later Step or a
// completing Kill. A duration that is negative or not finite becomes 0, which finishes on the
// first step after the delay.
template <class T>
Tween MakeTween(const Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    TweenSystem::Ensure();
    auto s = std::make_shared<detail::TweenState>();
    s->targetPtr = target;
    if (target) s->targetLife = target->liveness();
    s->duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    // A shared slot, filled by capture and read by apply, lets the two closures exchange the start
    // value.
    auto from = std::make_shared<T>();
    s->capture = [from, get] { *from = get(); };
    s->apply = [from, set, to](float p) { set(LerpValue(*from, to, p)); };
    Active().push_back(s);
    return Tween(s);
}

namespace {
template <class T>
Tween Make(const Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    return MakeTween<T>(target, std::move(get), std::move(set), to, duration);
}
// scale takes priority over local. The setter rereads the whole vector and replaces one component,
// so tweens on different axes of one transform can run together.
Tween AxisTween(Transform& t, int axis, bool local, bool scale, float to, float duration) {
    auto get = [&t, axis, local, scale] {
        Vector3 v = scale ? t.localScale() : local ? t.localPosition() : t.position();
        return v[axis];
    };
    auto set = [&t, axis, local, scale](float x) {
        Vector3 v = scale ? t.localScale() : local ? t.localPosition() : t.position();
        v[axis] = x;
        if (scale) t.SetLocalScale(v);
        else if (local) t.SetLocalPosition(v);
        else t.SetPosition(v);
    };
    return Make<float>(&t, get, set, to, duration);
}
Tween RotateTween(Transform& t, const Vector3& euler, float duration, bool beyond360, bool local) {
    // Blends the Euler components directly, so a turn of 720 degrees is not reduced to its end
    // orientation.
    if (beyond360) {
        auto get = [&t, local] { return local ? t.localEulerAngles() : t.eulerAngles(); };
        auto set = [&t, local](Vector3 e) { local ? t.SetLocalEulerAngles(e) : t.SetEulerAngles(e); };
        return Make<Vector3>(&t, get, set, euler, duration);
    }
    Quaternion target = Euler(euler);
    // Filled by the getter as a side effect when capture runs; the getter then returns 0, so the
    // float tween runs from 0 to 1.
    auto from = std::make_shared<Quaternion>();
    // Slerp by progress; the value "tweened" is the progress itself.
    auto get = [&t, local, from] {
        *from = local ? t.localRotation() : t.rotation();
        return 0.0f;
    };
    auto set = [&t, local, from, target](float p) {
        Quaternion q = glm::slerp(*from, target, p);
        local ? t.SetLocalRotation(q) : t.SetRotation(q);
    };
    return Make<float>(&t, get, set, 1.0f, duration);
}
}  // namespace

Tween Tween::Move(Transform& t, const Vector3& to, float d) {
    return Make<Vector3>(&t, [&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); }, to, d);
}
Tween Tween::MoveX(Transform& t, float to, float d) { return AxisTween(t, 0, false, false, to, d); }
Tween Tween::MoveY(Transform& t, float to, float d) { return AxisTween(t, 1, false, false, to, d); }
Tween Tween::LocalMove(Transform& t, const Vector3& to, float d) {
    return Make<Vector3>(&t, [&t] { return t.localPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); }, to, d);
}
Tween Tween::LocalMoveX(Transform& t, float to, float d) { return AxisTween(t, 0, true, false, to, d); }
Tween Tween::LocalMoveY(Transform& t, float to, float d) { return AxisTween(t, 1, true, false, to, d); }
Tween Tween::Scale(Transform& t, const Vector3& to, float d) {
    return Make<Vector3>(&t, [&t] { return t.localScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); }, to, d);
}
Tween Tween::Scale(Transform& t, float to, float d) { return Scale(t, Vector3(to), d); }
Tween Tween::ScaleX(Transform& t, float to, float d) { return AxisTween(t, 0, true, true, to, d); }
Tween Tween::ScaleY(Transform& t, float to, float d) { return AxisTween(t, 1, true, true, to, d); }
Tween Tween::Rotate(Transform& t, const Vector3& e, float d, bool beyond360) { return RotateTween(t, e, d, beyond360, false); }
Tween Tween::LocalRotate(Transform& t, const Vector3& e, float d, bool beyond360) { return RotateTween(t, e, d, beyond360, true); }

Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float d, Object* target) {
    return Make<float>(target, std::move(get), std::move(set), to, d);
}
Tween Tween::To(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& to, float d, Object* target) {
    return Make<Vector3>(target, std::move(get), std::move(set), to, d);
}
Tween Tween::To(std::function<Color()> get, std::function<void(Color)> set, const Color& to, float d, Object* target) {
    return Make<Color>(target, std::move(get), std::move(set), to, d);
}

Tween& Tween::SetEase(Ease ease) {
    if (_s) {
        _s->ease = ease;
        // Progress prefers the curve, so it must be cleared for the enum to take effect.
        _s->curve = nullptr;
    }
    return *this;
}
Tween& Tween::SetEase(EaseFunction curve) {
    if (_s) _s->curve = std::move(curve);
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (_s && !_s->started) _s->delayLeft = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_s) {
        // Any negative count is stored as -1, and 0 becomes 1.
        _s->loops = loops < 0 ? -1 : std::max(loops, 1);
        _s->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (_s) _s->unscaled = unscaled;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (_s) _s->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (_s) _s->onUpdate = std::move(fn);
    return *this;
}

// The killed state stays in the list until the next Update sweeps it out. If the target is gone,
// completion is skipped and the tween just stops.
void Tween::Kill(bool complete) {
    if (!_s || !_s->active) return;
    if (complete && _s->targetAlive()) {
        // A tween still waiting has not read its start value, and apply would blend from an unset
        // one.
        if (!_s->started) {
            _s->started = true;
            _s->capture();
        }
        _s->apply(_s->Progress(_s->FinalProgress()));
        Finish(*_s);
        return;
    }
    _s->active = false;
}
void Tween::Pause() {
    if (_s) _s->playing = false;
}
void Tween::Play() {
    if (_s) _s->playing = true;
}
bool Tween::IsActive() const { return _s && _s->active && _s->targetAlive(); }
bool Tween::IsPlaying() const { return IsActive() && _s->playing; }
bool Tween::IsComplete() const { return _s && _s->complete; }
float Tween::Elapsed() const { return _s ? _s->elapsed : 0; }

// Passing null matches the tweens made without a target.
int Tween::KillAll(const Object* target, bool complete) {
    int n = 0;
    // Copy: a completion callback may start or kill tweens.
    auto list = Active();
    for (auto& s : list)
        if (s->active && s->targetPtr == target) {
            Tween(s).Kill(complete);
            ++n;
        }
    return n;
}
void Tween::KillAll() {
    // Handles may still hold these states, so they are marked inactive before the list lets go. No
    // callbacks run.
    for (auto& s : Active()) s->active = false;
    Active().clear();
}
int Tween::ActiveCount() {
    int n = 0;
    for (auto& s : Active()) n += s->active && s->targetAlive() ? 1 : 0;
    return n;
}

void Tween::Update(float dt, float unscaledDt) {
    auto& list = Active();
    // Tweens made during this update start moving on the next one.
    const std::size_t n = list.size();
    // The second bound covers a callback that empties the list through KillAll.
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        // Holds its own reference, as callbacks may grow or clear the list during the step.
        std::shared_ptr<detail::TweenState> s = list[i];
        Step(*s, s->unscaled ? unscaledDt : dt);
    }
    std::erase_if(list, [](const std::shared_ptr<detail::TweenState>& s) { return !s->active; });
}

TweenSystem& TweenSystem::Get() {
    static TweenSystem s;
    return s;
}
// Registers once per application. Without one, tweens are still listed, but no frame loop drives
// them until a later tween is made with an application present.
void TweenSystem::Ensure() {
    Application* app = Application::Instance();
    TweenSystem& s = Get();
    if (app && s._attached != app) {
        app->AddSystem(s);
        s._attached = app;
    }
}
void TweenSystem::OnLateFrame() { Tween::Update(Time::deltaTime(), Time::unscaledDeltaTime()); }
void TweenSystem::OnShutdown() {
    // Lets Ensure register again with the next application.
    _attached = nullptr;
    Tween::KillAll();
}

}  // namespace engine
