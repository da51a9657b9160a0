/*
 * Compares Base64 with a table covering the empty input and each remainder of the length modulo
 * three.
 */
#include "engine/base/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace gm {
namespace {

TEST(Base64, EncodesWholeAndPaddedGroups) {
  const struct {
    // A std::string with its own length, since the last row begins with a zero byte.
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\x00\xff\xfe\x80", 4), "AP/+gA=="},
  };
  for (const auto& c : cases) EXPECT_EQ(Base64(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace gm
