/*
 * Marks each place where a breaker lets a line start and compares the result with a string marked
 * by hand, so a failure shows readable text. One breaker handles all the cases in turn.
 */
#include "engine/text/line_breaks.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/utf8.h"

namespace gm::test {
namespace {

// The text with a "|" where a line may start.
std::string Marked(LineBreaker& breaker, const std::string& text) {
  const std::u32string cps = DecodeUtf8(text);
  // The flags count code points, not bytes, hence the decoding: "Catch more" gets its bar at index
  // 6, before the m. An opportunity after the last character would not show.
  const std::vector<bool> at = breaker.Opportunities(cps);
  std::u32string out;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (at[i]) out += U'|';
    out += cps[i];
  }
  std::string utf8;
  AppendUtf8(out, utf8);
  return utf8;
}

TEST(LineBreaks, FollowEachLanguagesRules) {
  struct Case {
    const char* name;
    const char* text;
    const char* marked;
  };
  // A bar stands after a space, not before it, because the space stays with the line it ends.
  const Case cases[] = {
      {"English", "Catch more fish!", "Catch |more |fish!"},
      {"French space before ! and ?", "Vous aimez Gillmarsh ? Notez-le !",
       "Vous |aimez |Gillmarsh ? |Notez-le !"},
      {"Korean between words only", "레벨 클리어!", "레벨 |클리어!"},
      {"Vietnamese between syllables", "Hoàn thành màn chơi!", "Hoàn |thành |màn |chơi!"},
      {"Japanese small kana and the length mark", "メインメニュー", "メ|イ|ン|メ|ニュー"},
      {"Japanese brackets and the full stop", "「釣り」は楽しい。", "「釣|り」|は|楽|し|い。"},
      {"Chinese quotes", "点击“抛竿”放下鱼钩。", "点|击|“抛|竿”|放|下|鱼|钩。"},
      {"Thai words", "ไม่มีอินเทอร์เน็ต", "ไม่|มี|อินเทอร์เน็ต"},
      {"Hindi between words, never inside a cluster", "और मछलियाँ पकड़ें", "और |मछलियाँ |पकड़ें"},
  };
  LineBreaker breaker;
  for (const Case& c : cases) {
    EXPECT_EQ(Marked(breaker, c.text), c.marked) << c.name;
  }
}

}  // namespace
}  // namespace gm::test
