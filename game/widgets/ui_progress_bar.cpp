/*
 * Turns a percentage into a bar's right edge and a label, measuring the full width once and
 * redrawing on each update.
 */
#include "game/widgets/ui_progress_bar.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace gameplay {

void UIProgressBar::Start() {
    _rectTransform = GetComponent<engine::RectTransform>();
    _barRect = _bar;
    // Must be read before Refresh moves the edge, or a shortened bar would count as full.
    if (_barRect) _barWidth = _barRect->rect().width;
    _started = true;
}

void UIProgressBar::Refresh() {
    if (!_started) Start();
    // NaN would survive a clamp and print as garbage; it reads as empty.
    if (std::isnan(m_CurrentProgress)) m_CurrentProgress = 0;
    m_CurrentProgress = std::clamp(m_CurrentProgress, 0.0f, 100.0f);
    if (_barRect) {
        engine::Vector2 max = _barRect->offsetMax();
        // With a width of 400, 73 percent gives -108 and 100 percent gives 0.
        max.x = _barWidth * (m_CurrentProgress - 100) / 100;
        _barRect->SetOffsetMax(max);
    }
    if (_txtProgress) _txtProgress->SetText(std::to_string(static_cast<int>(std::floor(m_CurrentProgress))) + "%");
}

}  // namespace gameplay
