#pragma once
// One line of news for the player, over whatever screen comes next (it survives scene loads):
// a dark band near the top with light text, gone after a few seconds of real time.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace gameplay {

class NoticeLine : public engine::Component {
public:
    static constexpr float kSeconds = 7;
    static NoticeLine& Show(const std::string& text, float seconds = kSeconds);

protected:
    void Start() override;

private:
    engine::Routine Run();
    float _seconds = kSeconds;
};

}  // namespace gameplay
