#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace gm {

// Far beyond any file of the game's data (the largest scene is under half a megabyte).
inline constexpr std::size_t kMaxDataFileBytes = 16u << 20;

// The whole of a data file. Only a regular file is read (a symbolic link to one is fine): a
// FIFO would hold the start for ever and a device may never end. Throws DataError naming the
// file when it cannot be opened, is no regular file, or holds more than `maxBytes`.
std::string ReadDataFile(const std::filesystem::path& file,
                         std::size_t maxBytes = kMaxDataFileBytes);

}  // namespace gm
