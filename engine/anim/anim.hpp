#pragma once
// Animation, in one include: Tween (with Ease and LoopType) for moving values over time, and the
// Animator that runs an AnimatorController (states, parameters, transitions, clip overrides) over
// keyframed AnimationClips, with AnimationEvents delivering the clips' events.
#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animation_events.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/anim/ease.hpp"
#include "engine/anim/tween.hpp"
