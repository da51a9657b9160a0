#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/data/codec.h"
#include "engine/data/data_error.h"
#include "engine/scene/type_info.h"
#include "engine/scene/world.h"

namespace gm {

class AudioLibrary;
class SpriteLibrary;
struct AudioClip;
struct Sprite;

// A tree of objects kept as data; copies are built from it.
struct Template {
  std::string name;  // as referenced: "Fish" or a resource path such as "UI/TextScore"
  std::filesystem::path file;
  Json root;
};

// What a field of type TemplateRef holds: a template from data/templates/.
struct TemplateRef {
  const Template* tmpl = nullptr;
  explicit operator bool() const { return tmpl != nullptr; }
};

// A template field travels as the template's name.
template <>
struct Codec<TemplateRef> {
  static Json Write(const TemplateRef& v, ValueContext&) {
    return v ? Json(v.tmpl->name) : Json(nullptr);
  }
  static TemplateRef Read(const Json& j, ValueContext& ctx);
};

// Data files loaded on first use and kept: templates, resources and sound clips.
class Resources {
 public:
  explicit Resources(std::filesystem::path dataDir);
  ~Resources();

  const std::filesystem::path& dataDir() const { return dataDir_; }
  // data/templates/NAME.json; throws DataError when missing or malformed.
  const Template& GetTemplate(std::string_view name);
  // data/resources/PATH.json.
  const Template& GetResource(std::string_view path);
  // Called with each newly read template so that it is checked before anything copies it.
  void SetTemplateValidator(std::function<void(const Template&)> validate) {
    validate_ = std::move(validate);
  }

  const AudioClip* Clip(std::string_view name);
  AudioLibrary& audio();
  // data/art/NAME.svg; throws DataError when it is missing or unusable.
  const gm::Sprite* Sprite(std::string_view name);

  // A file below `folder` named by `name`; refuses names that would leave the folder.
  std::filesystem::path DataFile(std::string_view folder, std::string_view name,
                                 std::string_view extension) const;

 private:
  std::filesystem::path dataDir_;
  std::unordered_map<std::string, std::unique_ptr<Template>, StringHash, std::equal_to<>>
      templates_;
  std::function<void(const Template&)> validate_;
  std::unique_ptr<AudioLibrary> audio_;
  std::unique_ptr<SpriteLibrary> sprites_;
  const Template& Load(std::string_view folder, std::string_view name);
};

inline TemplateRef Codec<TemplateRef>::Read(const Json& j, ValueContext& ctx) {
  if (j.is_null()) return {};
  if (!j.is_string())
    throw DataError(fmt::format("expected a template name, got {}", DescribeJson(j)));
  return TemplateRef{&ctx.resources().GetTemplate(j.get<std::string>())};
}

}  // namespace gm
