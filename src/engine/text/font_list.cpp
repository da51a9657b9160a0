/*
 * Turns the JSON list of a build's own fonts into FoundFont records, in list order. The document's
 * shape is checked first, then each entry field by field. The first bad entry ends the read with
 * an exception, so a caller gets the complete list or nothing.
 */
#include "engine/text/font_list.h"

#include <fmt/format.h>

#include "engine/data/data_error.h"
#include "engine/data/json_file.h"

namespace gm {

std::vector<FoundFont> ReadFontList(const std::filesystem::path& file) {
  const nlohmann::json list = ReadJsonFile(file);
  auto fail = [&](std::size_t i, std::string_view problem) {
    return DataError(fmt::format("{}: fonts[{}]: {}", file.string(), i, problem));
  };
  // A document that is not an object is treated like one without the key.
  const auto fonts = list.is_object() ? list.find("fonts") : list.end();
  if (fonts == list.end() || !fonts->is_array() || fonts->empty()) {
    throw DataError(fmt::format("{}: \"fonts\" must be a list of fonts", file.string()));
  }
  std::vector<FoundFont> found;
  for (std::size_t i = 0; i < fonts->size(); ++i) {
    const nlohmann::json& entry = (*fonts)[i];
    if (!entry.is_object()) throw fail(i, "not an object");
    const auto text = [&](const char* key) {
      const auto it = entry.find(key);
      if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) {
        throw fail(i, fmt::format("\"{}\" must be a text", key));
      }
      return it->get<std::string>();
    };
    FoundFont font;
    font.family = text("family");
    // For "sub/a.ttf" filename() is "a.ttf", so the two differ and the entry is refused. "." and
    // ".." equal their own filename() and need separate tests.
    const std::filesystem::path name = text("file");
    // Only a file beside the list: a name that leads elsewhere is no font of this build.
    if (name != name.filename() || name == "." || name == "..") {
      throw fail(i, fmt::format("\"file\" {} is not a file name", ClipText(name.string())));
    }
    font.file = (file.parent_path() / name).string();
    const auto bold = entry.find("syntheticBold");
    if (bold != entry.end() && !bold->is_boolean()) {
      throw fail(i, "\"syntheticBold\" must be true or false");
    }
    // A missing key means false; the first operand keeps the end iterator from being read.
    font.syntheticBold = bold != entry.end() && bold->get<bool>();
    // Without this key the list stays empty, which stands for every language.
    if (const auto languages = entry.find("languages"); languages != entry.end()) {
      if (!languages->is_array()) throw fail(i, "\"languages\" must be a list of codes");
      for (const nlohmann::json& code : *languages) {
        if (!code.is_string()) throw fail(i, "\"languages\" must be a list of codes");
        font.languages.push_back(code.get<std::string>());
      }
    }
    found.push_back(std::move(font));
  }
  return found;
}

}  // namespace gm
