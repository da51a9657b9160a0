/*
 * Keeps fonts in order of preference and picks the first one in use that has a glyph. The
 * constructor opens each at a probe size, and those probes answer coverage questions and seed the
 * cache from which At serves every size and outline. UseLanguage switches faces in and out of use,
 * and forgets the remembered FirstProviding answers when that changes anything.
 */
#include "engine/text/font_chain.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/base/log.h"

namespace gm {
namespace {

constexpr int kProbeSize = 16;

// Face in the low 8 bits, pixel size from bit 8, outline from bit 40: face 2 at 16 px without
// outline gives 16 * 256 + 2 = 4098. Faces stay distinct only below 256.
std::uint64_t SizedKey(int face, int pixelSize, int outline = 0) {
  return (static_cast<std::uint64_t>(outline) << 40) |
         (static_cast<std::uint64_t>(pixelSize) << 8) | static_cast<std::uint64_t>(face);
}

}  // namespace

FontChain::FontChain(std::vector<FoundFont> fonts, Log& log) {
  std::string tried;
  for (FoundFont& font : fonts) {
    tried += fmt::format("{}{} ({})", tried.empty() ? "" : ", ", font.family, font.file);
    FontPtr probe = Open(font, kProbeSize);
    if (!probe) {
      log.Line(fmt::format("text: cannot open font {}: {}", font.file, TTF_GetError()));
      continue;
    }
    // The index this face is about to get. Fonts that fail take none, so face numbers may differ
    // from positions in `fonts`.
    const int face = size();
    const bool everyLanguage = font.languages.empty();
    // `probe` is borrowed: sized_ owns the font from the next line on and drops no entry. A font
    // with languages of its own starts out of use until UseLanguage names one of them.
    faces_.push_back({std::move(font), probe.get(), everyLanguage});
    sized_.emplace(SizedKey(face, kProbeSize), std::move(probe));
  }
  if (faces_.empty()) throw std::runtime_error(fmt::format("text: no font opens; tried {}", tried));
}

FontChain::FontPtr FontChain::Open(const FoundFont& font, int pixelSize) const {
  FontPtr opened(TTF_OpenFontIndex(font.file.c_str(), pixelSize, font.index));
  if (opened && font.syntheticBold) TTF_SetFontStyle(opened.get(), TTF_STYLE_BOLD);
  return opened;
}

// The cache owns the returned font, so callers must not close it; it lives as long as the chain.
TTF_Font* FontChain::At(int face, int pixelSize, int outline) {
  const std::uint64_t key = SizedKey(face, pixelSize, outline);
  if (auto it = sized_.find(key); it != sized_.end()) return it->second.get();
  FontPtr opened = Open(faces_[face].info, pixelSize);
  if (!opened) {
    throw std::runtime_error(fmt::format("text: cannot open font {} at {} px: {}",
                                         faces_[face].info.file, pixelSize, TTF_GetError()));
  }
  // A font of its own: setting an outline empties the glyphs a font has kept.
  if (outline > 0) TTF_SetFontOutline(opened.get(), outline);
  return sized_.emplace(key, std::move(opened)).first->second.get();
}

bool FontChain::Provides(int face, char32_t cp) const {
  return TTF_GlyphIsProvided32(faces_[face].probe, cp) != 0;
}

int FontChain::FirstProviding(char32_t cp) {
  if (auto it = firstProviding_.find(cp); it != firstProviding_.end()) return it->second;
  int found = -1;
  for (int face = 0; face < size() && found < 0; ++face) {
    if (faces_[face].inUse && Provides(face, cp)) found = face;
  }
  // A miss is remembered as -1 too, so a character no face has is searched for once.
  firstProviding_.emplace(cp, found);
  return found;
}

bool FontChain::UseLanguage(std::string_view code) {
  // language_ starts empty, which equals no code, so the first call goes through even for "".
  if (language_ == code) return false;
  language_ = std::string(code);
  // For "zh-Hant-TW" this is "zh": a font listing "zh" or the full code matches, one listing
  // "zh-Hant" does not. A code without a hyphen is taken whole.
  const std::string_view first = code.substr(0, code.find('-'));
  bool changed = false;
  for (Face& face : faces_) {
    bool inUse = face.info.languages.empty();
    for (const std::string& language : face.info.languages) {
      inUse = inUse || language == code || language == first;
    }
    changed = changed || inUse != face.inUse;
    face.inUse = inUse;
  }
  if (changed) firstProviding_.clear();
  return changed;
}

void SetShaping(TTF_Font* font, const ScriptTag& script) {
  // Scripts whose direction HarfBuzz does not know are refused; shape those as Common.
  if (TTF_SetFontScriptName(font, script.data()) != 0) TTF_SetFontScriptName(font, "Zyyy");
  // Follows the script asked for, even when the shaping above fell back to Common.
  TTF_SetFontDirection(font, IsRightToLeft(script) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

}  // namespace gm
