/*
 * Tests text layout and drawing against the fonts installed on the machine. Most tests lay a text
 * out to inspect its lines, runs and sizes, or render it and read the pixels back, with small
 * helpers that measure ink and look for missing glyphs. One font service is shared by the whole
 * fixture, so its render cache and chosen language pass from test to test. The last test creates
 * services of its own to see how absent font families are reported.
 */
#include <gtest/gtest.h>
#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/text/char_class.h"
#include "engine/text/font_service.h"
#include "engine/text/utf8.h"

namespace gm {
namespace {

// `pitch` counts bytes, so the row is found through a byte pointer before the cast to 32-bit
// pixels. Nothing is checked: x and y must lie inside the surface and its pixels must be four
// bytes wide.
std::uint32_t PixelAt(const SDL_Surface& s, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                y * s.pitch)[x];
}

// Pixels at least half covered in rows [top, bottom), and the columns they span.
struct Ink {
  int count = 0;
  // Start values that the first inked pixel replaces; with no ink at all, minX stays above maxX.
  int minX = 1 << 30, maxX = -1;
};
Ink InkIn(const SDL_Surface& s, int top, int bottom) {
  Ink ink;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < s.w; ++x) {
      // The top byte is alpha in ARGB8888, and 128 of 255 is the half that counts as covered.
      if ((PixelAt(s, x, y) >> 24) < 128) continue;
      ++ink.count;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
    }
  }
  return ink;
}

// Tofu check: every drawn character has a glyph in the font its run was given.
void ExpectGlyphsProvided(const TextLayout& layout) {
  for (const TextLine& line : layout.lines) {
    for (const TextRun& run : line.runs) {
      // Run bounds index the text of the whole layout, not that of the line.
      for (std::size_t i = run.begin; i < run.end; ++i) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(run.font, layout.text[i]))
            << "U+" << std::hex << static_cast<std::uint32_t>(layout.text[i]) << " in "
            << TTF_FontFaceFamilyName(run.font);
      }
    }
  }
}

// Creates the service once for the suite. Tests must therefore not count on an empty cache, and
// one that changes the language has to leave it on the usual faces.
class TextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    log_ = std::make_unique<Log>();
    log_->SetEcho(false);
    fonts_ = FontService::Create(*log_);
  }
  static void TearDownTestSuite() {
    // Released before the log, which the service was created with.
    fonts_.reset();
    log_.reset();
  }
  FontService& fonts() { return *fonts_; }

  static std::unique_ptr<Log> log_;
  static std::unique_ptr<FontService> fonts_;
};
std::unique_ptr<Log> TextTest::log_;
std::unique_ptr<FontService> TextTest::fonts_;

struct Sample {
  const char* language;
  const char* text;
};

TEST_F(TextTest, EveryLanguageDrawsInItsColourWithoutMissingGlyphs) {
  const Sample samples[] = {
      {"English", "Catch of the day!"},
      {"Vietnamese", "Câu cá thật vui"},
      {"Vietnamese, combining marks", "Ca\u0301u ca\u0301 thâ\u0323t vui"},
      {"Russian", "Рыбалка — это весело"},
      {"Thai", "ตกปลาสนุกมาก"},
      {"Hindi", "मछली पकड़ना"},
      {"Chinese Simplified", "钓鱼真好玩"},
      {"Chinese Traditional", "釣魚真好玩"},
      {"Japanese", "釣りは楽しい"},
      {"Korean", "낚시는 재미있어요"},
      {"German", "Größter Fang: Hecht"},
      {"Turkish", "Balık tutmak çok eğlenceli"},
      {"Polish", "Łowienie ryb jest świetne"},
      {"Mixed", "Lv 5 — ตกปลา · 釣り · 낚시 · मछली"},
  };
  // In bytes this colour is FF 80 00, since 0.5 of 255 is 127.5 and rounds up to 128; the pixel
  // check below expects just that.
  const TextStyle style{.pixelSize = 28, .color = {1.0f, 0.5f, 0.0f, 1.0f}};
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.language);
    ExpectGlyphsProvided(fonts().Layout(sample.text, style));
    SDL_Surface* surface = fonts().Render(sample.text, style);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_GT(InkIn(*surface, 0, surface->h).count, 20);
    bool colourKept = true;
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) {
        const std::uint32_t px = PixelAt(*surface, x, y);
        // Clear pixels are skipped because their colour is not seen. Half-covered edge pixels must
        // hold the full colour too, with coverage kept in alpha alone: colour multiplied by alpha
        // would fail here.
        if ((px >> 24) != 0) colourKept = colourKept && (px & 0xFFFFFFu) == 0xFF8000u;
      }
    }
    EXPECT_TRUE(colourKept);
  }
}

// Code points at which libthai allows a break.
std::set<std::size_t> ThaiBreaks(const std::u32string& text) {
  ThBrk* brk = th_brk_new(nullptr);
  // One wide character per code point, which holds where wchar_t has 32 bits; the positions found
  // then index `text` directly.
  const std::wstring wide(text.begin(), text.end());
  std::vector<int> pos(wide.size() + 1);
  const int n = th_brk_wc_find_breaks(brk, wide.c_str(), pos.data(), pos.size());
  th_brk_delete(brk);
  // The call fills the first n entries, and the rest of `pos` is unused space.
  return {pos.begin(), pos.begin() + n};
}

struct WrapCase {
  const char* name;
  const char* text;
  int maxWidth;
  // Whether a wrapped line may begin at code point i of the text.
  std::function<bool(const std::u32string&, std::size_t)> mayStartAt;
};

TEST_F(TextTest, WrapsAtWordBoundariesOfEachScript) {
  const WrapCase cases[] = {
      {"English", "Catch the biggest fish in the lake", 150,
       [](const std::u32string& t, std::size_t i) { return t[i - 1] == U' '; }},
      {"Thai", "ตกปลาสนุกมาก", 80,
       [](const std::u32string& t, std::size_t i) { return ThaiBreaks(t).count(i) == 1; }},
      {"Thai between spaced phrases", "ไปตกปลากัน ที่ทะเลสาบ", 90,
       [](const std::u32string& t, std::size_t i) {
         return t[i - 1] == U' ' || ThaiBreaks(t).count(i) == 1;
       }},
      {"Chinese", "今天天气很好我们去钓鱼吧", 100,
       [](const std::u32string&, std::size_t) { return true; }},
      {"Japanese punctuation", "釣りは、楽しい。とても。", 70,
       [](const std::u32string& t, std::size_t i) {
         // The comma, the full stop and the small kana have to stay on the line of the character
         // before them.
         return t[i] != U'、' && t[i] != U'。' && t[i] != U'ょ';
       }},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TextStyle style{.pixelSize = 24, .maxWidth = c.maxWidth};
    const TextLayout layout = fonts().Layout(c.text, style);
    // Makes sure the width really forces a wrap, without which the checks on line starts would
    // pass unused.
    ASSERT_GT(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines.front().begin, 0u);
    for (std::size_t k = 0; k < layout.lines.size(); ++k) {
      const TextLine& line = layout.lines[k];
      EXPECT_LE(line.width, c.maxWidth) << "line " << k;
      // The first line has no line before it, and `mayStartAt` may read the character at i - 1, so
      // it must not be called with 0.
      if (k == 0) continue;
      const TextLine& before = layout.lines[k - 1];
      // Wrapping may drop spaces between two lines and nothing else. Together with the checks on
      // the first begin and the last end, this shows that the lines cover the whole text.
      for (std::size_t i = before.end; i < line.begin; ++i) {
        EXPECT_TRUE(IsBreakSpace(layout.text[i])) << "text lost between lines at " << i;
      }
      // A line that began with a combining mark would have torn it from its base character.
      EXPECT_FALSE(IsClusterContinuation(layout.text[line.begin]));
      EXPECT_TRUE(c.mayStartAt(layout.text, line.begin))
          << "line " << k << " starts at " << line.begin;
    }
    EXPECT_EQ(layout.lines.back().end, layout.text.size());
    SDL_Surface* surface = fonts().Render(c.text, style);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->h, layout.height);
    EXPECT_LE(surface->w, c.maxWidth);
  }
}

// Labels are centred by their line's box, so every script's line must have its middle at the
// same height above the baseline, or Thai and Hindi words would sit high in their buttons.
TEST_F(TextTest, EveryScriptsLineHasItsMiddleWhereLatinHasIt) {
  const TextStyle style{.pixelSize = 40};
  auto middleAboveBaseline = [&](const char* text) {
    const TextLayout layout = fonts().Layout(text, style);
    // The middle lies ascent - height / 2 above the baseline. With an ascent of 40 and a height of
    // 50 that is 15, and this returns 30.
    return 2 * layout.ascent - layout.height;  // twice, to stay in whole pixels
  };
  const int latin = middleAboveBaseline("PLAY");
  for (const char* text : {"เล่น", "खेलें", "遊ぶ", "놀기", "Lv 5 ด่าน", "लेवल 25"}) {
    // The values are doubled, so a tolerance of 2 is one pixel.
    EXPECT_NEAR(middleAboveBaseline(text), latin, 2) << text;
  }
}

// Japanese and Chinese share most characters but write many of them differently: Japanese
// texts draw in a Japanese face, every other language's Han characters in the Chinese one.
TEST_F(TextTest, JapaneseDrawsInAJapaneseFaceAndOnlyJapanese) {
  const TextStyle style{.pixelSize = 32};
  const char* text = "日本語の直角";  // 直 and 角 differ between the two
  // Gathers the family of every run, so a set of one name means that no character fell back to
  // another face.
  auto faces = [&] {
    std::set<std::string> families;
    for (const TextLine& line : fonts().Layout(text, style).lines) {
      for (const TextRun& run : line.runs) families.insert(TTF_FontFaceFamilyName(run.font));
    }
    return families;
  };
  auto pixels = [&] {
    const SDL_Surface* s = fonts().Render(text, style);
    // Copies the pixels, so that the comparisons further down do not need the surface to outlive a
    // change of language.
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) out.push_back(PixelAt(*s, x, y));
    }
    return out;
  };
  const std::vector<std::uint32_t> chinese = pixels();
  EXPECT_EQ(faces(), std::set<std::string>{"WenQuanYi Micro Hei"});
  EXPECT_TRUE(fonts().UseLanguage("ja-JP"));
  EXPECT_EQ(faces(), std::set<std::string>{"Noto Sans CJK JP"});
  // What was drawn before in the other face is not handed out again.
  EXPECT_NE(pixels(), chinese);
  // The result tells whether the faces changed: going from "ja-JP" to "ja" leaves them as they
  // are.
  EXPECT_FALSE(fonts().UseLanguage("ja")) << "the same faces";
  // Going through these also puts the shared service back on the faces the other tests run with.
  for (const char* code : {"zh-CN", "ko", "en"}) {
    fonts().UseLanguage(code);
    EXPECT_EQ(faces(), std::set<std::string>{"WenQuanYi Micro Hei"}) << code;
  }
  EXPECT_FALSE(fonts().UseLanguage("de")) << "Latin languages use the same faces";
  // Back in the first face, the text must match the first rendering pixel for pixel.
  EXPECT_EQ(pixels(), chinese);
}

TEST_F(TextTest, ShrinksToTheLargestSizeThatFitsItsBoxButNoFurtherThanAllowed) {
  struct Case {
    const char* name;
    const char* text;
    int maxWidth;  // wrapping width; 0 = one line
    // Width and height of the box, then the smallest size allowed. A smallest size of 0 forbids
    // shrinking: the last case keeps 32 although its box is 100 wide.
    TextFit fit;
    int expected;  // 0: the largest size that fits, found here by trying every size
  };
  const Case cases[] = {
      {"fits as it is", "Play", 0, {200, 60, 10}, 32},
      {"one long line", "Collect the coins of this cast", 0, {180, 60, 10}, 0},
      {"wrapped into two lines",
       "Your line reaches deep enough for a better hook.",
       220,
       {220, 80, 10},
       0},
      {"Thai without spaces", "ตกปลาสนุกมากที่ทะเลสาบ", 120, {120, 70, 8}, 0},
      {"too long even at the smallest size", "Supercalifragilistic", 0, {40, 30, 14}, 14},
      {"shrinking not allowed", "Collect the coins of this cast", 0, {100, 30, 0}, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextStyle style{.pixelSize = 32, .maxWidth = c.maxWidth};
    const TextStyle fitted = fonts().Fit(c.text, style, c.fit);
    int expected = c.expected;
    // Counts down from the starting size and ends at the first that fits, which is thus the
    // largest. Cases with a fixed answer skip the loop; the overlong word expects its floor of 14
    // even though it does not fit there.
    for (int size = 32; expected == 0 && size >= c.fit.minPixelSize; --size) {
      const TextStyle at{.pixelSize = static_cast<float>(size), .maxWidth = c.maxWidth};
      if (fonts().Layout(c.text, at).FitsIn(c.fit.width, c.fit.height)) expected = size;
    }
    EXPECT_EQ(fitted.pixelSize, static_cast<float>(expected));
    EXPECT_EQ(fitted.maxWidth, c.maxWidth);
    if (c.expected == 0) {
      // Guards the case itself: a text that fitted at 32 would not test shrinking.
      EXPECT_LT(expected, 32);
      EXPECT_TRUE(fonts().Layout(c.text, fitted).FitsIn(c.fit.width, c.fit.height));
    }
  }
}

TEST_F(TextTest, CountsTheCharactersNoFontCanDraw) {
  EXPECT_EQ(fonts().Layout("Lv 5 — ตกปลา · 釣り · 낚시 · मछली", {}).missingGlyphs, 0u);
  // Two private-use code points between ordinary letters: a and b are drawn, so the count is 2 and
  // not 4.
  EXPECT_EQ(fonts().Layout("a\U0010FFFDb\U0010FFFC", {}).missingGlyphs, 2u);
}

TEST_F(TextTest, NewlinesStartLinesAlignedEachWay) {
  struct Case {
    TextAlign align;
    double inkCentre;  // of the short first line, as a fraction of the width
  };
  for (const Case c : {Case{TextAlign::kLeft, 0.05}, Case{TextAlign::kCenter, 0.5},
                       Case{TextAlign::kRight, 0.95}}) {
    SCOPED_TRACE(static_cast<int>(c.align));
    const TextStyle style{.pixelSize = 32, .align = c.align};
    // The eight wide letters set the width of the surface, leaving the narrow first line room to
    // move with the alignment.
    const char* text = "I\nWWWWWWWW";
    ASSERT_EQ(fonts().Layout(text, style).lines.size(), 2u);
    SDL_Surface* surface = fonts().Render(text, style);
    ASSERT_NE(surface, nullptr);
    // Two lines share the height, so each half of the surface holds the ink of one.
    const Ink first = InkIn(*surface, 0, surface->h / 2);
    const Ink second = InkIn(*surface, surface->h / 2, surface->h);
    ASSERT_GT(first.count, 0);
    // Averages the outer ink columns and divides by the width; centred text must land between 0.44
    // and 0.56.
    EXPECT_NEAR((first.minX + first.maxX) / 2.0 / surface->w, c.inkCentre, 0.06);
    // The long line fills the width whichever way it is aligned, so its ink must reach into the
    // outer tenth on both sides.
    EXPECT_LT(second.minX, surface->w / 10);
    EXPECT_GT(second.maxX, surface->w * 9 / 10);
  }
  // "\r\n" is one line break and the "\n" after it leaves an empty line: "one", "", "two".
  EXPECT_EQ(fonts().Layout("one\r\n\ntwo", {}).lines.size(), 3u);
}

TEST_F(TextTest, CachesRendersUntilATrimFindsThemUnused) {
  const TextStyle white{};
  const TextStyle red{.color = {1, 0, 0, 1}};
  // Two calls are needed: the first still keeps renders used since the trim before it, and the
  // second finds them unused and drops them.
  fonts().Trim();
  fonts().Trim();
  ASSERT_EQ(fonts().cachedRenders(), 0u);

  SDL_Surface* score = fonts().Render("Score: 120", white);
  // The same pointer shows that the surface came from the cache. It stays the service's own, so
  // callers do not free it.
  EXPECT_EQ(fonts().Render("Score: 120", white), score);
  EXPECT_NE(fonts().Render("Score: 120", red), score);
  // Text without ink gives null, and that answer is cached as well: white, red, empty and blank
  // make the 4 counted below.
  EXPECT_EQ(fonts().Render("", white), nullptr);
  EXPECT_EQ(fonts().Render("   ", white), nullptr);
  EXPECT_EQ(fonts().cachedRenders(), 4u);

  fonts().Trim();  // all four were used this frame
  EXPECT_EQ(fonts().Render("Score: 120", white), score);
  fonts().Trim();  // only the white score was used since
  // The red, empty and blank entries were not asked for between the two trims, so 4 becomes 1.
  EXPECT_EQ(fonts().cachedRenders(), 1u);
  EXPECT_EQ(fonts().Render("Score: 120", white), score);
}

// The ring strokes the letters' own edges, whichever face draws them: it reaches the outline's
// width past the letters on every side, evenly, and covers every edge of the letters.
TEST_F(TextTest, ARingStrokesTheLettersEdgesEvenlyOnEverySide) {
  constexpr int kOutline = 3;
  // Outside the surface counts as bare, so a letter pixel on the border is still seen as an edge.
  const auto inked = [](const SDL_Surface& s, int x, int y) {
    return x >= 0 && y >= 0 && x < s.w && y < s.h && (PixelAt(s, x, y) >> 24) >= 128;
  };
  for (const char* text : {"I", "Ab 12", "ไทย"}) {
    SCOPED_TRACE(text);
    const TextStyle style{.pixelSize = 48};
    SDL_Surface* letters = fonts().Render(text, style);
    ASSERT_NE(letters, nullptr);
    // Unlike the cached letters, the ring is handed over in an owning pointer. The rectangle
    // covers the whole letter surface, and the ring surface adds the outline on both sides, 6
    // pixels each way.
    const SurfacePtr ring =
        fonts().RenderRing(text, style, SDL_Rect{0, 0, letters->w, letters->h}, kOutline);
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->w, letters->w + 2 * kOutline);
    ASSERT_EQ(ring->h, letters->h + 2 * kOutline);
    // Starts inside out, so the first pixel passed to `grow` sets all four sides.
    SDL_Rect inner{letters->w, letters->h, -1, -1};  // x, y, right, bottom of the ink
    SDL_Rect outer{ring->w, ring->h, -1, -1};
    const auto grow = [&](SDL_Rect& box, int x, int y) {
      box = {std::min(box.x, x), std::min(box.y, y), std::max(box.w, x), std::max(box.h, y)};
    };
    int bareEdges = 0;
    for (int y = 0; y < ring->h; ++y) {
      for (int x = 0; x < ring->w; ++x) {
        if (inked(*ring, x, y)) grow(outer, x, y);
        // The letters sit `kOutline` in from the ring's corner: ring pixel (3, 3) is letter pixel
        // (0, 0).
        const int lx = x - kOutline, ly = y - kOutline;
        if (!inked(*letters, lx, ly)) continue;
        // Kept in ring coordinates, so that the two boxes can be subtracted directly.
        grow(inner, x, y);
        // An edge pixel is inked and has at least one bare neighbour left, right, above or below.
        const bool edge = !inked(*letters, lx - 1, ly) || !inked(*letters, lx + 1, ly) ||
                          !inked(*letters, lx, ly - 1) || !inked(*letters, lx, ly + 1);
        if (edge && !inked(*ring, x, y)) ++bareEdges;
      }
    }
    EXPECT_EQ(bareEdges, 0);
    // One pixel of slack, because soft edges may fall on either side of the half-covered limit.
    EXPECT_NEAR(inner.x - outer.x, kOutline, 1);
    EXPECT_NEAR(outer.w - inner.w, kOutline, 1);
    EXPECT_NEAR(inner.y - outer.y, kOutline, 1);
    EXPECT_NEAR(outer.h - inner.h, kOutline, 1);
  }
}

TEST_F(TextTest, BadUtf8DrawsReplacementCharacters) {
  struct Case {
    const char* name;
    // A std::string with an explicit length where needed, since one case holds a zero byte.
    std::string bytes;
    std::u32string decoded;
  };
  // A sequence cut short after a valid start becomes one replacement: E0 A4 gives one. Bytes that
  // cannot belong together give one each: after F4 the byte 90 is out of range, so F4 90 80 80
  // gives four.
  const Case cases[] = {
      {"stray continuation", "ok\x80ok", U"ok\uFFFDok"},
      {"invalid byte", "\xFF\xFE", U"\uFFFD\uFFFD"},
      {"truncated at end", "ab\xE0\xA4", U"ab\uFFFD"},
      {"truncated before ASCII", "\xE0\xA4x", U"\uFFFDx"},
      {"overlong", "\xC0\xAF\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"control character", std::string("a\0b\tc", 5), U"a\uFFFDb\uFFFDc"},
      {"valid four-byte", "\xF0\x9F\x90\x9F", U"\U0001F41F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLayout layout = fonts().Layout(c.bytes, {});
    EXPECT_EQ(layout.text, c.decoded);
    // The valid four-byte case is left out, as an installed font need not have its glyph.
    if (c.decoded.find(kReplacementChar) != std::u32string::npos) ExpectGlyphsProvided(layout);
    EXPECT_NE(fonts().Render(c.bytes, {}), nullptr);
  }
}

TEST_F(TextTest, RefusesStylesItCannotDraw) {
  EXPECT_THROW(fonts().Render("x", {.pixelSize = 0}), std::invalid_argument);
  EXPECT_THROW(fonts().Render("x", {.pixelSize = 5000}), std::invalid_argument);
  // Negative widths are refused, while 0 is valid and means no wrapping.
  EXPECT_THROW(fonts().Render("x", {.maxWidth = -1}), std::invalid_argument);
}

TEST(FontServiceCreate, NamesTheFamiliesWhenNoneIsInstalled) {
  Log log;
  log.SetEcho(false);
  // Neither family is expected to exist, so creation must throw, naming both in the order
  // requested.
  const std::vector<FontRequest> missing = {{"Gillmarsh Missing Sans"}, {"Gillmarsh Lost Serif"}};
  try {
    FontService::Create(log, missing);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Gillmarsh Missing Sans, Gillmarsh Lost Serif"),
              std::string::npos)
        << e.what();
  }

  // One installed family is enough: creation succeeds, text draws, and the absent one is told in
  // the log instead of by an exception. Needs Noto Sans on the machine.
  const std::vector<FontRequest> partly = {{"Gillmarsh Missing Sans"}, {"Noto Sans"}};
  const std::unique_ptr<FontService> fonts = FontService::Create(log, partly);
  EXPECT_NE(fonts->Render("Hello", {}), nullptr);
  const std::vector<std::string> lines = log.TakeLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("\"Gillmarsh Missing Sans\" is not installed") != std::string::npos;
  }));
}

}  // namespace
}  // namespace gm
