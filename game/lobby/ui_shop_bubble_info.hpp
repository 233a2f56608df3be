#pragma once
// The lobby's "new items" notice at the shop tab: when the player comes back to the lobby with a
// better top league than the last visit of this run (new items may have become available), the
// notice shows until the player does anything that changes the lobby's state.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace gameplay {

class UI_ShopBubbleInfo : public engine::Component {
public:
    static inline int lastTopLeague = -1;  // this run only
    static constexpr float kDelay = 1.0f;

    engine::Ref<engine::GameObject> _infoNewItem;

    // The notice hung on the lobby's shop tab (a lobby decoration).
    static UI_ShopBubbleInfo& Create(engine::Transform& shopTab);
    static void ResetState() { lastTopLeague = -1; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Check();
    void Hide();
    engine::Event<int>::Token _stateToken = 0;
    bool _subscribed = false;
};

}  // namespace gameplay
