/*
 * Encodes text for a web address and judges addresses byte by byte, independent of any game state.
 * WhyNotOpened builds on HostOf, where an empty host means the address is refused. IsWebAddress is
 * a looser test of the beginning alone: it takes the scheme in any case, while HostOf wants it in
 * lower case.
 */
#include "engine/platform/web_address.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace gm {

namespace {

bool IsAsciiLetterOrDigit(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool KeptInComponent(unsigned char c) {
  return IsAsciiLetterOrDigit(c) ||
         std::string_view("-._~!$'()*,/:?@").find(static_cast<char>(c)) != std::string_view::npos;
}

// Printable ASCII that a browser reads as part of an address, as it stands.
bool BelongsInAddress(unsigned char c) {
  return c > ' ' && c < 127 &&
         std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) == std::string_view::npos;
}

}  // namespace

std::string EncodeUrlComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Through unsigned char the shift below gives 0 to 15; a negative char would index outside
    // kHex. "&" is 0x26 and becomes "%26".
    const auto c = static_cast<unsigned char>(ch);
    if (KeptInComponent(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool IsWebAddress(std::string_view url) {
  auto startsWith = [url](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      // Only the url's side is lowered, so the prefixes must be written in lower case.
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

std::string HostOf(std::string_view address) {
  std::string_view rest;
  if (address.starts_with("https://")) {
    rest = address.substr(8);
  } else if (address.starts_with("http://")) {
    rest = address.substr(7);
  } else {
    return {};
  }
  // The whole address is checked, not just its host, so a space or backslash in the path refuses
  // it too.
  if (!std::all_of(address.begin(), address.end(),
                   [](char c) { return BelongsInAddress(static_cast<unsigned char>(c)); })) {
    return {};
  }
  // From "Host:8080/a?b" this takes "Host:8080", returned as "host:8080". An "@" after the first
  // "/", "?" or "#" is no part of it and is allowed.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return {};
  if (authority.empty() || authority.front() == ':') return {};
  std::string out(authority);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  return out;
}

std::string WhyNotOpened(std::string_view address, const std::vector<std::string>& hosts) {
  const std::string host = HostOf(address);
  if (host.empty()) return "only http and https addresses of plain printable characters are opened";
  // The match is exact and includes the port: an entry "host" does not admit "host:8080", and an
  // entry with capitals matches nothing.
  if (std::find(hosts.begin(), hosts.end(), host) == hosts.end()) {
    return fmt::format("its host {} is none the game links to", host);
  }
  return {};
}

}  // namespace gm
