/*
 * Hands a web address to the desktop after two checks: the address has to pass WhyNotOpened for
 * the given hosts, and on Linux an executable xdg-open has to be found on PATH. The first failed
 * step writes a log line and ends the attempt.
 */
#include "engine/platform/browser.h"

#include <SDL.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "engine/data/json_file.h"
#include "engine/platform/web_address.h"

namespace gm {

namespace {

#if defined(__linux__)
// SDL hands links to xdg-open and reports success even when there is none to run.
bool HasBrowserOpener() {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // An empty entry, as between the colons of "/a::/b", would by convention mean the current
    // directory; it is skipped.
    if (dir.empty()) continue;
    const std::string candidate = std::string(dir) + "/xdg-open";
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}
#else
bool HasBrowserOpener() { return true; }
#endif

}  // namespace

bool OpenInBrowser(std::string_view url, const std::vector<std::string>& hosts, Log& log) {
  if (const std::string why = WhyNotOpened(url, hosts); !why.empty()) {
    log.Line(fmt::format("platform: refused to open {}: {}", ClipText(url, 200), why));
    return false;
  }
  if (!HasBrowserOpener()) {
    log.Line(fmt::format("platform: no browser opener (xdg-open) found; not opened: {}", url));
    return false;
  }
  // The copy gives SDL the terminating zero that a string_view does not promise.
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    log.Line(fmt::format("platform: could not open {}: {}", url, SDL_GetError()));
    return false;
  }
  return true;
}

}  // namespace gm
