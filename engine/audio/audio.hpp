#pragma once
// What the audio module offers: clips synthesised from recipes, a bank of them by name, sources
// that play them, a mixer with groups set in decibels, and the audio system behind it all, with a
// device backend (sdl/) and a null one (null/).
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/builtin_sounds.hpp"
#include "engine/audio/decibels.hpp"
#include "engine/audio/null/null_audio_system.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/audio/synth/recipe_json.hpp"
#include "engine/audio/synth/synthesize.hpp"
