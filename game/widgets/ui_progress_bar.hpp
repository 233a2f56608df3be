#pragma once
// A percentage bar: the bar's right edge slides in from the full width, and a label reads the
// whole percent ("73%").
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace gameplay {

class UIProgressBar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _bar;
    engine::Ref<engine::Text> _txtProgress;
    float m_CurrentProgress = 100;

    engine::RectTransform* rectTransform() const { return _rectTransform.get(); }
    float barWidth() const { return _barWidth; }
    // The frame's work, callable before the first frame too.
    void Refresh();

protected:
    void Start() override;
    void Update() override { Refresh(); }

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    float _barWidth = 0;
    engine::Ref<engine::RectTransform> _barRect;
    bool _started = false;
};

}  // namespace gameplay
