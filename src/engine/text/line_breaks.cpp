/*
 * Marks where a paragraph may wrap, in one pass over neighbouring characters. A stretch of two or
 * more Thai characters goes to MarkThai, which asks libthai; other pairs are judged by the space
 * and CJK rules. The libthai breaker and the scratch buffers are kept between calls.
 */
#include "engine/text/line_breaks.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <stdexcept>

#include "engine/text/char_class.h"

namespace gm {

LineBreaker::LineBreaker() : thai_(th_brk_new(nullptr)) {
  if (thai_ == nullptr) {
    throw std::runtime_error("text: libthai cannot load its Thai word dictionary (libthai-data)");
  }
}

LineBreaker::~LineBreaker() { th_brk_delete(thai_); }

std::vector<bool> LineBreaker::Opportunities(std::u32string_view paragraph) {
  const std::size_t n = paragraph.size();
  std::vector<bool> out(n, false);
  std::size_t i = 1;
  while (i < n) {
    const char32_t before = paragraph[i - 1];
    const char32_t at = paragraph[i];
    if (IsThai(at) && IsThai(before)) {
      std::size_t end = i;
      while (end < n && IsThai(paragraph[end])) ++end;
      MarkThai(paragraph, i - 1, end, out);
      // The character at end is not Thai, so the next pass judges that edge by the general rules.
      i = end;
      continue;
    }
    if (!IsClusterContinuation(at) && !IsBreakSpace(at)) {
      if (IsBreakSpace(before)) {
        // "!" or ")" after a space stays on its word's line: French puts a space before them.
        out[i] = !ForbidsBreakBefore(at);
      } else if ((IsCjkBreakable(before) || IsCjkBreakable(at)) && !ForbidsBreakBefore(at) &&
                 !ForbidsBreakAfter(before)) {
        out[i] = true;
      }
    }
    ++i;
  }
  return out;
}

void LineBreaker::MarkThai(std::u32string_view paragraph, std::size_t begin, std::size_t end,
                           std::vector<bool>& out) {
  // Each Thai character fits one wchar_t, so positions in the copy match the paragraph's.
  thaiScratch_.assign(paragraph.begin() + begin, paragraph.begin() + end);
  thaiBreaks_.resize(thaiScratch_.size() + 1);
  const int found =
      th_brk_wc_find_breaks(thai_, thaiScratch_.c_str(), thaiBreaks_.data(), thaiBreaks_.size());
  for (int k = 0; k < found; ++k) {
    const std::size_t at = begin + static_cast<std::size_t>(thaiBreaks_[k]);
    // Both ends are left out, since the caller decides those, and marks are skipped so that none
    // starts a line.
    if (at > begin && at < end && !IsClusterContinuation(paragraph[at])) out[at] = true;
  }
}

}  // namespace gm
