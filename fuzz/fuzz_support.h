#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gm::fuzz {

// A folder made on first use and left for the run's lifetime (the fuzzer exits without
// unwinding): the targets write the files they read there.
const std::filesystem::path& ScratchDir();

// The game's data folder, for targets that load the real templates, art and sounds.
std::filesystem::path GameDataDir();

void WriteFile(const std::filesystem::path& file, std::string_view text);

// The input cut at lines holding only "---": one fuzz input carries several files.
std::vector<std::string_view> SplitParts(const std::uint8_t* data, std::size_t size);

}  // namespace gm::fuzz
