#pragma once

#include <string>
#include <string_view>
#include <vector>

struct _ThBrk;

namespace gm {

// Where a paragraph (text without newlines) may be wrapped: after spaces, at Thai word
// boundaries found by libthai's dictionary breaker, and between Chinese/Japanese characters.
// Closing punctuation never starts a line and opening punctuation never ends one; Korean and
// Vietnamese, like the Latin scripts, wrap only at spaces.
class LineBreaker {
 public:
  LineBreaker();  // throws std::runtime_error when libthai's dictionary cannot be loaded
  ~LineBreaker();
  LineBreaker(const LineBreaker&) = delete;
  LineBreaker& operator=(const LineBreaker&) = delete;

  // Entry i (0 < i < size) is true when a line may start at code point i; a break after spaces
  // is marked at the first character past them.
  std::vector<bool> Opportunities(std::u32string_view paragraph);

 private:
  void MarkThai(std::u32string_view paragraph, std::size_t begin, std::size_t end,
                std::vector<bool>& out);

  _ThBrk* thai_;
  std::wstring thaiScratch_;
  std::vector<int> thaiBreaks_;
};

}  // namespace gm
