#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/audio_clip.h"
#include "engine/audio_recipe.h"

namespace gm {

// Renders a validated recipe at 44100 Hz. Deterministic: noise and jitter use fixed seeds.
AudioClip RenderClip(const synth::Recipe& recipe);

// Parses and renders one clip description. Throws std::runtime_error
// "clip 'name': field.path: problem" on any bad field.
AudioClip SynthesizeClip(const nlohmann::json& clip, const synth::Instruments& instruments = {});

}  // namespace gm
