#pragma once
// The small animations the screens start by switching an object on: a pop-in (scale from small
// with an overshoot) and a steady pulse. Both run on real time, so they play on paused screens.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace gameplay {

class UIPopIn : public engine::Component {
public:
    float from = 0.3f;
    float duration = 0.25f;
    float delay = 0;
    engine::Vector3 to{1};
    // Seconds into the current pop (for tests and for chaining).
    float elapsed() const { return _t; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _t = 0;
    bool _running = false;
};

class UIPulse : public engine::Component {
public:
    float amplitude = 0.12f;  // scale swing around 1
    float period = 0.6f;      // seconds

protected:
    void OnEnable() override { _t = 0; }
    void OnDisable() override;
    void Update() override;

private:
    float _t = 0;
};

// Turns its object about z at a steady speed (real time): rays behind a reward, a spinner.
class UISpin : public engine::Component {
public:
    float degreesPerSecond = 40;

protected:
    void Update() override;

private:
    float _angle = 0;
};

}  // namespace gameplay
