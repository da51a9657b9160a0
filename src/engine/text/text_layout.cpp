#include "engine/text/text_layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/text/font_chain.h"
#include "engine/text/line_breaks.h"
#include "engine/text/utf8.h"

namespace gm {
namespace {

constexpr ScriptTag kCommonScript{'Z', 'y', 'y', 'y', '\0'};

// Newlines stay as line ends ("\r\n" counts as one); other control characters would draw as
// nothing at all, so they show as U+FFFD like bad bytes do.
std::u32string Normalise(std::u32string text) {
  // out never passes i, so the text can be rewritten in place: "a\r\nb" becomes "a\nb", while a
  // lone \r turns into U+FFFD.
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') continue;
    if ((cp < 0x20 && cp != U'\n') || (cp >= 0x7F && cp < 0xA0)) cp = kReplacementChar;
    text[out++] = cp;
  }
  text.resize(out);
  return text;
}

std::size_t TrimSpaces(const std::u32string& text, std::size_t begin, std::size_t end) {
  while (end > begin && IsBreakSpace(text[end - 1])) --end;
  return end;
}

}  // namespace

TextLayouter::TextLayouter(FontChain& fonts, LineBreaker& breaker, Log& log)
    : fonts_(fonts), breaker_(breaker), log_(log) {}

TextLayout TextLayouter::Lay(std::string_view utf8, int pixelSize, TextAlign align, int maxWidth) {
  TextLayout layout;
  layout.pixelSize = pixelSize;
  layout.text = Normalise(DecodeUtf8(utf8));
  layout.missingGlyphs = AssignRuns(layout.text);
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= layout.text.size(); ++i) {
    if (i == layout.text.size() || layout.text[i] == U'\n') {
      Wrap(layout, begin, i, pixelSize, maxWidth);
      begin = i + 1;
    }
  }
  PlaceLines(layout, pixelSize, align);
  return layout;
}

// Characters shared between scripts (spaces, digits, punctuation, marks) take the script of
// the text before them, or after them at the start.
std::size_t TextLayouter::AssignRuns(const std::u32string& text) {
  const std::size_t n = text.size();
  scripts_.assign(n, kCommonScript);
  bool strongSeen = false;
  ScriptTag current = kCommonScript;
  for (std::size_t i = 0; i < n; ++i) {
    const ScriptTag own = ScriptOf(text[i]);
    if (!IsSharedScript(own)) {
      // In "12 ab" the first three characters wait as Common and turn Latin when the a is reached.
      if (!strongSeen) std::fill(scripts_.begin(), scripts_.begin() + i, own);
      strongSeen = true;
      current = own;
    }
    scripts_[i] = current;
  }
  faces_.resize(n);
  std::size_t missing = 0;
  for (std::size_t i = 0; i < n; ++i) faces_[i] = AssignFace(text, i, missing);
  return missing;
}

int TextLayouter::AssignFace(const std::u32string& text, std::size_t i, std::size_t& missing) {
  const char32_t cp = text[i];
  const bool afterText = i > 0 && text[i - 1] != U'\n';
  if (cp == U'\n') return afterText ? faces_[i - 1] : 0;
  if (afterText) {
    const int previous = faces_[i - 1];
    // A mark follows its base even when that font lacks it, since a font change would end the run
    // between them.
    if (IsClusterContinuation(cp)) return previous;
    // Spaces and punctuation stay in the font around them when it has them.
    if (IsSharedScript(ScriptOf(cp)) && fonts_.Provides(previous, cp)) return previous;
  }
  const int face = fonts_.FirstProviding(cp);
  if (face >= 0) return face;
  ++missing;
  // Logged once per character for the layouter's life, but counted at each occurrence.
  if (warnedMissing_.insert(cp).second) {
    log_.Line(fmt::format("text: no font has a glyph for U+{:04X}", static_cast<unsigned>(cp)));
  }
  return 0;
}

// Greedy wrapping: each line takes as many break-separated pieces as fit; a piece wider than
// the box sits alone on its line and overflows. A paragraph does not end in a scrap (a word, or
// "す。", under a quarter of the box): the line above hands it pieces while both still fit.
void TextLayouter::Wrap(TextLayout& layout, std::size_t begin, std::size_t end, int pixelSize,
                        int maxWidth) {
  const std::u32string& text = layout.text;
  auto addLine = [&](std::size_t from, std::size_t to) {
    TextLine& line = layout.lines.emplace_back();
    line.begin = from;
    line.end = to;
    line.width = Measure(layout, from, to, pixelSize, &line.runs);
  };
  if (maxWidth == 0 || begin == end) {
    addLine(begin, TrimSpaces(text, begin, end));
    return;
  }
  const std::vector<bool> opportunities =
      breaker_.Opportunities(std::u32string_view(text).substr(begin, end - begin));
  std::vector<std::size_t> cuts;
  for (std::size_t k = 1; k < opportunities.size(); ++k) {
    if (opportunities[k]) cuts.push_back(begin + k);
  }
  cuts.push_back(end);
  auto width = [&](std::size_t from, std::size_t to) {
    return Measure(layout, from, TrimSpaces(text, from, to), pixelSize, nullptr);
  };
  // Each line ends at a cut; lineEnds_ holds the cuts' indices.
  lineEnds_.clear();
  std::size_t start = begin;
  std::size_t next = 0;
  while (start < end) {
    std::size_t fit = next;
    for (std::size_t k = next; k < cuts.size(); ++k) {
      if (width(start, cuts[k]) > maxWidth) break;
      fit = k;
    }
    lineEnds_.push_back(fit);
    start = cuts[fit];
    next = fit + 1;
  }
  while (lineEnds_.size() >= 2) {
    const std::size_t n = lineEnds_.size();
    const std::size_t above = lineEnds_[n - 2];
    const std::size_t aboveFirst = n >= 3 ? lineEnds_[n - 3] + 1 : 0;
    if (above == aboveFirst || width(cuts[above], end) * 4 >= maxWidth ||
        width(cuts[above - 1], end) > maxWidth) {
      break;
    }
    lineEnds_[n - 2] = above - 1;
  }
  start = begin;
  for (const std::size_t cut : lineEnds_) {
    addLine(start, TrimSpaces(text, start, cuts[cut]));
    start = cuts[cut];
  }
}

int TextLayouter::Measure(const TextLayout& layout, std::size_t begin, std::size_t end,
                          int pixelSize, std::vector<TextRun>* runs) {
  const std::u32string_view text(layout.text);
  int x = 0;
  for (std::size_t i = begin; i < end;) {
    std::size_t j = i + 1;
    while (j < end && faces_[j] == faces_[i] && scripts_[j] == scripts_[i]) ++j;
    TTF_Font* font = fonts_.At(faces_[i], pixelSize);
    utf8Scratch_.clear();
    AppendUtf8(text.substr(i, j - i), utf8Scratch_);
    SetShaping(font, scripts_[i]);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, utf8Scratch_.c_str(), &width, &height) != 0) {
      throw std::runtime_error(
          fmt::format("text: cannot measure \"{}\": {}", utf8Scratch_, TTF_GetError()));
    }
    if (runs != nullptr) runs->push_back({font, faces_[i], scripts_[i], i, j, x, width});
    x += width;
    i = j;
  }
  return x;
}

void TextLayouter::PlaceLines(TextLayout& layout, int pixelSize, TextAlign align) {
  int descent = 0;
  bool anyRun = false;
  for (const TextLine& line : layout.lines) {
    layout.width = std::max(layout.width, line.width);
    for (const TextRun& run : line.runs) {
      layout.ascent = std::max(layout.ascent, TTF_FontAscent(run.font));
      descent = std::max(descent, -TTF_FontDescent(run.font));
      anyRun = true;
    }
  }
  TTF_Font* main = fonts_.At(0, pixelSize);
  if (!anyRun) {
    layout.ascent = TTF_FontAscent(main);
    descent = -TTF_FontDescent(main);
  }
  // Every line has its middle where the main font's line has it, whatever fonts it draws with:
  // Thai and Devanagari faces reserve more room below than above, which would lift their
  // words above the middle of a button. The side that falls short is padded, so nothing
  // drawn is cut.
  const int middle = TTF_FontAscent(main) + TTF_FontDescent(main);
  if (layout.ascent - descent < middle) {
    layout.ascent = descent + middle;
  } else {
    descent = layout.ascent - middle;
  }
  layout.lineHeight = layout.ascent + descent;
  int y = 0;
  for (TextLine& line : layout.lines) {
    const int spare = layout.width - line.width;
    line.x = align == TextAlign::kLeft ? 0 : align == TextAlign::kCenter ? spare / 2 : spare;
    line.y = y;
    y += layout.lineHeight;
  }
  layout.height = y;
}

}  // namespace gm
