/*
 * Reads a JSON document of instruments and clips and renders every clip up front, so that a later
 * lookup is a map search with no synthesis. Load turns a file into a document and hands it to
 * FromJson, which checks the top level, parses the instruments because the recipes are parsed
 * against them, then renders the clips in document order.
 */
#include "engine/audio_library.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/audio_recipe.h"
#include "engine/audio_synth.h"

namespace gm {
namespace {

[[noreturn]] void Fail(std::string_view source, std::string_view problem) {
  throw std::runtime_error(fmt::format("{}: {}", source, problem));
}

}  // namespace

AudioLibrary AudioLibrary::Load(const std::filesystem::path& file) {
  const std::string source = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(source, "cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    Fail(source, fmt::format("not valid JSON: {}", e.what()));
  }
  return FromJson(doc, source);
}

AudioLibrary AudioLibrary::FromJson(const nlohmann::json& doc, std::string_view source) {
  if (!doc.is_object()) Fail(source, fmt::format("expected an object, got {}", doc.type_name()));
  for (const auto& item : doc.items()) {
    if (item.key() != "instruments" && item.key() != "clips") {
      Fail(source, fmt::format("{}: unknown field", item.key()));
    }
  }
  const auto clips = doc.find("clips");
  if (clips == doc.end()) Fail(source, "clips: missing");
  if (!clips->is_array()) Fail(source, fmt::format("clips: expected an array, got {}",
                                                   clips->type_name()));

  AudioLibrary library;
  try {
    const auto instruments = doc.find("instruments");
    const synth::Instruments parsed = instruments == doc.end()
                                          ? synth::Instruments{}
                                          : synth::ParseInstruments(*instruments);
    library.clips_.reserve(clips->size());
    for (std::size_t i = 0; i < clips->size(); ++i) {
      synth::Recipe recipe = synth::ParseRecipe((*clips)[i], parsed);
      // The name is claimed before the costly render. Each pass pushes one clip or throws, so i is
      // also the clip's position in clips_.
      if (!library.index_.emplace(recipe.name, i).second) {
        Fail(fmt::format("clip '{}'", recipe.name), fmt::format("clips[{}]: duplicate name", i));
      }
      library.clips_.push_back(RenderClip(recipe));
    }
  } catch (const std::runtime_error& e) {
    // Puts the source in front of errors from parsing, rendering and the duplicate check alike, as
    // in "FILE: clip 'x': clips[3]: duplicate name".
    Fail(source, e.what());
  }
  return library;
}

const AudioClip* AudioLibrary::Find(std::string_view name) const {
  const auto it = index_.find(name);
  return it == index_.end() ? nullptr : &clips_[it->second];
}

}  // namespace gm
