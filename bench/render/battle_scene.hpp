#pragma once
// The battle frame the render budget is about: 60 arena boxes, four stick figures of ten
// capsules and a head, three effects keeping about 300 particles alive, the aim arrow and a HUD.
#include "engine/render/ui_draw_list.hpp"

namespace bench_render {

void BuildBattleScene();
const engine::UIDrawList& Hud();

}  // namespace bench_render
