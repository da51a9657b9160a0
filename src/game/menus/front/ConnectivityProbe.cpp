/*
 * Reduces a web answer to a text of fixed length, so that only a rejected answer comes out empty;
 * even a blank page gives 80 zero bytes.
 */
#include "game/menus/front/ConnectivityProbe.h"

#include "engine/platform/web_request.h"

namespace gm {

std::string HtmlFromResponse(const WebResponse& response) {
  if (response.failed || response.status < 200 || response.status >= 299) return {};
  std::string html = response.body.substr(0, kProbeLength);
  html.resize(kProbeLength, '\0');
  return html;
}

}  // namespace gm
