#pragma once

#include <string>
#include <string_view>

namespace gm {

// Bytes as base64 text (the standard alphabet, padded with '='): pictures in a driver's reply.
std::string Base64(std::string_view bytes);

}  // namespace gm
