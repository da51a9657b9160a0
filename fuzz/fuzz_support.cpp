/*
 * Gives the fuzz targets a per-process scratch folder, the path of the game's data, a file writer
 * that creates missing parent folders, and a splitter for inputs that carry several files.
 */
#include "fuzz_support.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace gm::fuzz {

const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    // mkdtemp replaces the X's in place, so the path needs a mutable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "gm-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return std::filesystem::path(tmpl);
  }();
  return dir;
}

std::filesystem::path GameDataDir() { return std::filesystem::path(GM_SOURCE_DIR) / "data"; }

void WriteFile(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), text.size());
}

// The parts are views into data and last only as long as it does. "a\n---\nb" gives "a" and "b";
// an empty input gives one empty part.
std::vector<std::string_view> SplitParts(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kCut = "\n---\n";
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = all.find(kCut, from)) != std::string_view::npos;
       from = at + kCut.size()) {
    parts.push_back(all.substr(from, at - from));
  }
  parts.push_back(all.substr(from));
  return parts;
}

}  // namespace gm::fuzz
