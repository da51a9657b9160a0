#pragma once

#include <cstddef>
#include <string>

namespace gm {

struct WebResponse;

// The probe reads this much of a page.
inline constexpr std::size_t kProbeLength = 80;

// What the connectivity probe makes of an answer: for a status from 200 to 298 the first 80
// bytes of the body, padded with zero bytes to 80; for any other status or a failure, "".
std::string HtmlFromResponse(const WebResponse& response);

}  // namespace gm
