/*
 * Takes the engine's global state back between tests, or partway through one. RestartEngine tears
 * down scenes, pending work and caches; ResetEngine runs it first, then also resets time, screen,
 * devices, prefs, data folder, clock and log counts. Teardown therefore still finds the installed
 * renderer, audio device and prefs.
 */
#include "tests/support/engine_reset.hpp"

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/tween.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/main_thread.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/resources.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture2d.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/texture.hpp"

namespace test_support {

void RestartEngine() {
    // Objects first: their OnDestroy may still reach the systems below.
    engine::SceneManager::Reset();
    engine::RoutineScheduler::Clear();
    engine::Tween::KillAll();
    // One pass can leave newly queued work behind, so passes repeat until one returns zero; work
    // that kept requeueing itself would never let this loop end.
    while (engine::MainThread::Drain() > 0) {
    }
    engine::Prefabs::Clear();
    engine::PhysicsWorld::Instance().Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::RenderSettings::Reset();
    engine::QualitySettings::Reset();
    // Caches hand their textures back to the renderer that made them, so they go before it does.
    engine::SpriteAsset::SetDefault(nullptr);
    engine::Sprite::ClearCache();
    engine::Texture2D::ClearCache();
    engine::Texture::ForgetAllUploads();
    engine::AnimationClip::ClearCache();
    engine::Resources::ClearCache();
}

void ResetEngine() {
    RestartEngine();
    engine::Time::Reset();
    // A test may end while the game is paused at scale 0, which must not carry over.
    engine::Time::SetTimeScale(1);
    engine::Screen::SetSize(1080, 1920);
    engine::Renderer::Set(nullptr);
    engine::AudioSystem::Set(nullptr);
    engine::Prefs::Use(nullptr);
    engine::DataFolder::Reset();
    engine::Clock::Reset();
    // Comes last so that lines logged during the steps above don't count towards the next test.
    engine::Log::ResetCounts();
}

}  // namespace test_support
