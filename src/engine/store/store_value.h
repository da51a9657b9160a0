#pragma once

#include <map>
#include <string>
#include <variant>

namespace gm {

// What the save store keeps under a key.
using StoreValue = std::variant<int, std::string>;
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

}  // namespace gm
