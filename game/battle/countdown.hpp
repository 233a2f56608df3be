#pragma once
// The count before the fighters are released: "3", "2", "1", "GO!", then the object removes
// itself. The battle does not listen to it; it releases the fighters 3.5 s after creating it, and
// the count is timed so that "GO!" shows at that moment.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Text;
}

namespace gameplay {

class Countdown : public engine::Component {
public:
    static constexpr const char* kPath = "Prefabs/Countdown";
    // When each mark shows, seconds after creation; the last one is the end.
    static constexpr float kMarkTimes[] = {0.5f, 1.5f, 2.5f, 3.5f};
    static constexpr const char* kMarks[] = {"3", "2", "1", "GO!"};
    static constexpr float kEndTime = 4.1f;

    engine::Ref<engine::Text> label;  // optional: without one the count is only logged

    const std::string& shown() const { return _shown; }
    // Hooks of the count: the first does nothing, the second removes the countdown.
    void Go() {}
    void OnCountdownEnded();

    // A countdown with a big centred label under `parent` (a canvas), or a bare one.
    static Countdown& Create(engine::Transform* parent);

protected:
    void Start() override;

private:
    engine::Routine Run();
    std::string _shown;
};

}  // namespace gameplay
