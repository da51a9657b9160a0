#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace gm {

// Reads a JSON data file; throws DataError naming the file, with the line of a syntax error.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

}  // namespace gm
