#pragma once

#include <atomic>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_recipe.h"

namespace gm {

// Renders a validated recipe at 44100 Hz. Deterministic: noise and jitter use fixed seeds.
AudioClip RenderClip(const synth::Recipe& recipe);
// The same, giving up (nullopt) soon after `stop` is set: for rendering that may be abandoned.
std::optional<AudioClip> RenderClipUnlessStopped(const synth::Recipe& recipe,
                                                 const std::atomic<bool>& stop);

// Parses and renders one clip description. Throws std::runtime_error
// "clip 'name': field.path: problem" on any bad field.
AudioClip SynthesizeClip(const nlohmann::json& clip, const synth::Instruments& instruments = {});

}  // namespace gm
