// Sound recipes from hostile bytes: the reader refuses with a runtime_error naming the clip,
// and whatever it accepts renders without a sanitizer report.
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "engine/audio/audio_recipe.h"
#include "engine/audio/audio_synth.h"
#include "engine/data/json_file.h"

namespace {

// Longer clips are read but not rendered: a run is to try many recipes, not to wait on one.
constexpr float kMaxRenderedSeconds = 0.25f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const nlohmann::json doc = gm::ParseJson(text, "clips.json");
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array()) return 0;
    const auto instruments = doc.find("instruments");
    const gm::synth::Instruments parsed = instruments == doc.end()
                                              ? gm::synth::Instruments{}
                                              : gm::synth::ParseInstruments(*instruments);
    for (const nlohmann::json& clip : doc["clips"]) {
      try {
        const gm::synth::Recipe recipe = gm::synth::ParseRecipe(clip, parsed);
        if (recipe.seconds <= kMaxRenderedSeconds) gm::RenderClip(recipe);
      } catch (const std::runtime_error&) {
      }
    }
  } catch (const std::runtime_error&) {
  } catch (const std::exception& e) {
    std::fprintf(stderr, "not a runtime_error: %s\n", e.what());
    std::abort();
  }
  return 0;
}
