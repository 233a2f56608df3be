#pragma once
// Toggle: an on/off switch with a check mark graphic, optionally one of a ToggleGroup.
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);                // raises onValueChanged when it changes
    void SetIsOnWithoutNotify(bool on);
    Event<bool> onValueChanged;

    // The check mark, shown while on (none is allowed).
    Graphic* graphic() const { return _graphic.get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return _group.get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool _isOn = false;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
};

}  // namespace engine
