#pragma once

#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/text/char_class.h"
#include "engine/text/text_style.h"

namespace gm {

class FontChain;
class LineBreaker;
class Log;

// Code points [begin, end) of TextLayout::text drawn with one font in one script.
struct TextRun {
  TTF_Font* font = nullptr;
  int face = 0;  // of the font chain
  ScriptTag script{};
  std::size_t begin = 0, end = 0;
  int x = 0, width = 0;  // pixels from the start of the line
};

struct TextLine {
  std::size_t begin = 0, end = 0;  // code points, spaces at a wrap excluded
  int x = 0, y = 0, width = 0;     // top-left corner within the whole text
  std::vector<TextRun> runs;
};

// Where every piece of a text goes. All lines share one height and baseline, taken from the
// tallest font the text uses, so mixed-script lines stay evenly spaced, and centred on the main
// font's middle, so that a line in any script sits in its box as a Latin one does.
struct TextLayout {
  std::u32string text;  // the decoded text: bad UTF-8 and control characters as U+FFFD
  std::vector<TextLine> lines;
  int pixelSize = 0;
  int width = 0, height = 0;
  int ascent = 0;  // baseline below a line's top
  int lineHeight = 0;
  // Characters no font of the chain has a glyph for: they draw as the main font's blank box.
  std::size_t missingGlyphs = 0;

  bool FitsIn(int boxWidth, int boxHeight) const {
    return width <= boxWidth && height <= boxHeight;
  }
};

// Splits text into lines and font/script runs and measures them with SDL_ttf.
class TextLayouter {
 public:
  TextLayouter(FontChain& fonts, LineBreaker& breaker, Log& log);

  TextLayout Lay(std::string_view utf8, int pixelSize, TextAlign align, int maxWidth);

 private:
  // Returns how many characters no font provides.
  std::size_t AssignRuns(const std::u32string& text);
  int AssignFace(const std::u32string& text, std::size_t i, std::size_t& missing);
  void Wrap(TextLayout& layout, std::size_t begin, std::size_t end, int pixelSize, int maxWidth);
  int Measure(const TextLayout& layout, std::size_t begin, std::size_t end, int pixelSize,
              std::vector<TextRun>* runs);
  void PlaceLines(TextLayout& layout, int pixelSize, TextAlign align);

  FontChain& fonts_;
  LineBreaker& breaker_;
  Log& log_;
  // Per code point of the text being laid out.
  std::vector<int> faces_;
  std::vector<ScriptTag> scripts_;
  std::vector<std::size_t> lineEnds_;
  std::string utf8Scratch_;
  std::unordered_set<char32_t> warnedMissing_;
};

}  // namespace gm
