#pragma once
// The frame-rate read-out: "fps:" and the rate in green in the top-left corner of the screen,
// refreshed once a second of game time from the last frame's real duration. One lives for the
// whole run; a second copy removes itself.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Text;
}

namespace orvane::utilz {

class FPSDisplay : public engine::Component {
public:
    static inline FPSDisplay* instance = nullptr;

    int fontSize = 30;
    int fps = 0;

    // Builds the read-out on its own canvas above everything, kept across scene changes.
    static FPSDisplay& Create();

    // The rate a frame of `realSeconds` stands for: the whole part of its inverse, plus 1.
    static int RateOf(float realSeconds);
    engine::Text* text() const { return _text.get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> _text;
    float _sinceUpdate = 0;
};

}  // namespace orvane::utilz
