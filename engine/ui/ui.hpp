#pragma once
// The UI toolkit, in one include. What it offers:
//   Canvas, CanvasScaler, GraphicRaycaster, CanvasGroup  - screen-space and world-space canvases
//   RectTransform, RectTransformUtility                  - anchored layout; world <-> screen <-> rect
//   UIImage, Text, Sprite, SpriteAsset, Font             - drawing (fills, 9-slice, rich text, icons)
//   Button, Toggle, ToggleGroup, InputField, ScrollRect  - widgets
//   Horizontal/Vertical/GridLayoutGroup, LayoutElement, ContentSizeFitter, RectMask2D
//   EventSystem, UI::IsPointerOverUI, pointer handler interfaces
//   FormatThousands, Color, ui:: builders; UISystem (attaches itself to the application)
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/core/color.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/graphic_raycaster.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_system.hpp"
