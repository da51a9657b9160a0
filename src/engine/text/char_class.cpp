/*
 * Answers the layout's questions about single characters: which stay with their neighbour, where a
 * line may break, which script they have. Mark and script questions go to HarfBuzz's default
 * Unicode functions; spaces, punctuation and Thai are tested against fixed ranges and sets. A
 * script leaves ScriptOf as a tag, and ToScript turns it back for the two queries that take one.
 */
#include "engine/text/char_class.h"

#include <hb.h>

#include <algorithm>
#include <string_view>

namespace gm {
namespace {

hb_unicode_funcs_t* Funcs() {
  static hb_unicode_funcs_t* const funcs = hb_unicode_funcs_get_default();
  return funcs;
}

// HarfBuzz's script values are the four tag letters packed high byte first, so "Latn" is
// 0x4C61746E and a cast is enough. The letters must have the standard case, as nothing here
// corrects it.
hb_script_t ToScript(const ScriptTag& tag) {
  return static_cast<hb_script_t>(HB_TAG(tag[0], tag[1], tag[2], tag[3]));
}

bool Contains(std::u32string_view set, char32_t cp) {
  return std::find(set.begin(), set.end(), cp) != set.end();
}

}  // namespace

bool IsClusterContinuation(char32_t cp) {
  switch (hb_unicode_general_category(Funcs(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
      return true;
    default:
      // Zero-width joiner / non-joiner and variation selectors shape with their neighbour.
      return cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) ||
             (cp >= 0xE0100 && cp <= 0xE01EF);
  }
}

bool IsBreakSpace(char32_t cp) {
  // The ranges step over U+2007, a no-break space; U+00A0 is left out for the same reason.
  return cp == U' ' || cp == 0x3000 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x2006) ||
         (cp >= 0x2008 && cp <= 0x200A) || cp == 0x205F;
}

ScriptTag ScriptOf(char32_t cp) {
  const hb_tag_t tag = hb_script_to_iso15924_tag(hb_unicode_script(Funcs(), cp));
  return {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16), static_cast<char>(tag >> 8),
          static_cast<char>(tag), '\0'};
}

bool IsSharedScript(const ScriptTag& tag) {
  const hb_script_t script = ToScript(tag);
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

bool IsRightToLeft(const ScriptTag& tag) {
  return hb_script_get_horizontal_direction(ToScript(tag)) == HB_DIRECTION_RTL;
}

// Hangul is not among the scripts, which keeps Korean wrapping at spaces only.
bool IsCjkBreakable(char32_t cp) {
  switch (hb_unicode_script(Funcs(), cp)) {
    case HB_SCRIPT_HAN:
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA:
    case HB_SCRIPT_BOPOMOFO:
      return true;
    default:
      // CJK symbols and punctuation, full-width forms, the kana length mark.
      return (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF01 && cp <= 0xFF60) || cp == 0x30FC;
  }
}

bool ForbidsBreakBefore(char32_t cp) {
  static constexpr std::u32string_view kClosers =
      U"、。，．！？：；）］｝」』】〕〉》〙〗〟’”・ーゝゞヽヾ々〻"
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ～)]}!?,.:;%";
  return Contains(kClosers, cp);
}

bool ForbidsBreakAfter(char32_t cp) {
  static constexpr std::u32string_view kOpeners = U"（［｛「『【〔〈《〘〖〝‘“([{";
  return Contains(kOpeners, cp);
}

// Covers Thai digits and signs too; a space ends the stretch.
bool IsThai(char32_t cp) { return cp >= 0x0E01 && cp <= 0x0E5B; }

}  // namespace gm
