/*
 * Runs two string functions over tables of input and expected output, printing the input when a
 * row fails. Encoding is judged byte by byte, so one UTF-8 letter such as ö becomes two escapes,
 * %C3%B6.
 */
#include "engine/platform/web_address.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace gm::test {
namespace {

TEST(WebAddress, AComponentKeepsWhatIsSafeInAQueryValueAndEncodesTheRest) {
  // std::string carries its own length, so the row with a NUL can hold all 6 bytes; a bare literal
  // would end after "nul".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"Funny Game !!! very cool", "Funny%20Game%20!!!%20very%20cool"},
      {"Can you beat it?", "Can%20you%20beat%20it?"},
      {"easy-to-use, fun. ~_", "easy-to-use,%20fun.%20~_"},
      {"a&b=c#d+e%f;g", "a%26b%3Dc%23d%2Be%25f%3Bg"},
      {"\"<>\\^`{|}[]", "%22%3C%3E%5C%5E%60%7B%7C%7D%5B%5D"},
      {"größe 🐟", "gr%C3%B6%C3%9Fe%20%F0%9F%90%9F"},
      {std::string("nul\0\n\x7f", 6), "nul%00%0A%7F"},
      {"https://x.test/p?q=1", "https://x.test/p?q%3D1"},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(EncodeUrlComponent(text), encoded) << text;
}

TEST(WebAddress, TheHostIsWhatABrowserWouldVisit) {
  // An empty host means the address is refused. A port stays in the result, and the host's letters
  // are lowercased.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://play.google.com/store/apps/details?id=x", "play.google.com"},
      {"http://Social.Test", "social.test"},
      {"https://store.test:8443/p", "store.test:8443"},
      {"https://store.test?q", "store.test"},
      {"https://store.test#top", "store.test"},
      {"https://store.test@evil.test/", ""},
      {"https://:443/", ""},
      {"https://", ""},
      {"ftp://store.test/", ""},
      {"https://store.test/a b", ""},
      {"https://store.test/\\evil.test", ""},
      {"HTTPS://store.test/", ""},
  };
  for (const auto& [address, host] : cases) EXPECT_EQ(HostOf(address), host) << address;
}

}  // namespace
}  // namespace gm::test
