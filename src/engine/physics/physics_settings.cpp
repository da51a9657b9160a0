/*
 * Turns data/physics.json into the gravity and the filter bits that are looked up by layer name.
 * Load falls back to the defaults when the file does not exist; FromJson gives each layer a bit by
 * its place in the list and then merges the touch pairs into the masks, so the layers have to be
 * read before the pairs. Malformed input ends in a DataError, so a caller gets a finished object
 * or none.
 */
#include "engine/physics/physics_settings.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/data/codec.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"

namespace gm {

namespace {

[[noreturn]] void Fail(const std::string& file, std::string_view entry, std::string_view problem) {
  throw DataError(fmt::format("{}: {}: {}", file, entry, problem));
}

}  // namespace

PhysicsSettings PhysicsSettings::Load(const std::filesystem::path& dataDir) {
  const auto file = dataDir / "physics.json";
  if (!std::filesystem::exists(file)) return PhysicsSettings();
  return FromJson(ReadJsonFile(file), file.string());
}

PhysicsSettings PhysicsSettings::FromJson(const Json& doc, const std::string& file) {
  PhysicsSettings s;
  s.listed_ = true;
  s.source_ = file;
  if (!doc.is_object()) Fail(file, "top level", "expected an object");
  for (const auto& [key, value] : doc.items()) {
    if (key != "gravity" && key != "layers" && key != "touch") {
      Fail(file, "top level", fmt::format("unknown key \"{}\"", ClipText(key)));
    }
  }

  if (const auto g = doc.find("gravity"); g != doc.end()) {
    if (!g->is_array() || g->size() != 2 || !(*g)[0].is_number() || !(*g)[1].is_number()) {
      Fail(file, "gravity", fmt::format("expected [x, y], got {}", DescribeJson(*g)));
    }
    // The error of ReadFloat is caught only to be thrown again with the file and the entry in
    // front.
    try {
      s.gravity_ = Vec2(codec_detail::ReadFloat((*g)[0]), codec_detail::ReadFloat((*g)[1]));
    } catch (const DataError& e) {
      Fail(file, "gravity", e.what());
    }
  }

  const auto layers = doc.find("layers");
  if (layers == doc.end() || !layers->is_array()) {
    Fail(file, "layers", "expected an array of layer names");
  }
  if (layers->size() > kMaxLayers) {
    Fail(file, "layers", fmt::format("{} layers; at most {} fit", layers->size(), kMaxLayers));
  }
  for (std::size_t i = 0; i < layers->size(); ++i) {
    const Json& name = (*layers)[i];
    const std::string entry = fmt::format("layers[{}]", i);
    if (!name.is_string() || name.get<std::string>().empty()) {
      Fail(file, entry, fmt::format("expected a layer name, got {}", DescribeJson(name)));
    }
    // The stored index is also the layer's place in filters_, since each pass adds one entry to
    // both.
    if (!s.index_.emplace(name.get<std::string>(), i).second) {
      Fail(file, entry, fmt::format("layer {} is listed twice", DescribeJson(name)));
    }
    // Layer i owns bit i: the third name (i = 2) gets category 0x0004. The mask stays empty until
    // a touch pair fills it.
    s.filters_.push_back({static_cast<std::uint16_t>(1u << i), 0});
  }
  // Every collider starts on "Default", so a file without it could not load any scene.
  if (!s.index_.contains("Default")) Fail(file, "layers", "must list \"Default\"");

  const auto touch = doc.find("touch");
  if (touch == doc.end() || !touch->is_array()) {
    Fail(file, "touch", "expected an array of layer pairs");
  }
  for (std::size_t i = 0; i < touch->size(); ++i) {
    const Json& pair = (*touch)[i];
    const std::string entry = fmt::format("touch[{}]", i);
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      Fail(file, entry,
           fmt::format("expected [\"LayerA\", \"LayerB\"], got {}", DescribeJson(pair)));
    }
    std::size_t ends[2];
    for (int k = 0; k < 2; ++k) {
      const auto it = s.index_.find(pair[k].get<std::string>());
      if (it == s.index_.end()) {
        Fail(file, entry, fmt::format("unknown layer {}", DescribeJson(pair[k])));
      }
      ends[k] = it->second;
    }
    // Both sides need the other's bit. With layers 0 and 1, the first mask gains 0x0002 and the
    // second 0x0001; a pair that names one layer twice lets it meet itself.
    s.filters_[ends[0]].mask |= s.filters_[ends[1]].category;
    s.filters_[ends[1]].mask |= s.filters_[ends[0]].category;
  }
  return s;
}

std::optional<LayerFilter> PhysicsSettings::Filter(std::string_view layer) const {
  // Every name shares bit 0 and a full mask here, so any two shapes match.
  if (!listed_) return LayerFilter{0x0001, 0xFFFF};
  const auto it = index_.find(layer);
  if (it == index_.end()) return std::nullopt;
  return filters_[it->second];
}

}  // namespace gm
