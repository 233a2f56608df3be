#pragma once
// A System is an engine service that takes part in the frame: input, physics, rendering, audio,
// UI events. The application calls each hook on every system, in the order of their `order()`.
namespace engine {

class System {
public:
    virtual ~System() = default;
    virtual int order() const { return 0; }
    virtual void OnFrameBegin() {}            // input and window events for this frame
    virtual void OnFixedStep(float /*dt*/) {}  // after every FixedUpdate: the physics step and its callbacks
    virtual void OnLateFrame() {}             // after LateUpdate (camera rigs, UI layout)
    virtual void OnRender() {}                // draw the frame
    virtual void OnFrameEnd() {}              // after destroys and scene loads
    virtual void OnShutdown() {}
};

}  // namespace engine
