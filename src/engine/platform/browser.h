#pragma once

#include <string_view>

namespace gm {

class Log;

// Hands a web address to the desktop's browser (through SDL, never a shell). Only http and
// https addresses are opened. Returns true when the address was handed on; without a browser
// opener it writes one log line and returns false.
bool OpenInBrowser(std::string_view url, Log& log);

}  // namespace gm
