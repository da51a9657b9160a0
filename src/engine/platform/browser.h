#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gm {

class Log;

// Hands a web address to the desktop's browser (through SDL, never a shell). Only http and
// https addresses on one of `hosts` are opened (see WhyNotOpened). Returns true when the address
// was handed on; a refused address, or one without a browser opener, writes one log line and
// returns false.
bool OpenInBrowser(std::string_view url, const std::vector<std::string>& hosts, Log& log);

}  // namespace gm
