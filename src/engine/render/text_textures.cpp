/*
 * Caches texts as textures, keyed by everything that changes their look. EntryFor finds an entry
 * or creates one with its fit and measurements; Make rasterises a window of it into a texture.
 * EndFrame drops textures over the budget and forgets entries no longer worth keeping. bytes_ has
 * to match the textures held, so they are all freed through Release.
 */
#include "engine/render/text_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/text/font_service.h"

namespace gm {

namespace {

// Channels are clamped before scaling, so out-of-range colours cannot spill into a neighbouring
// byte; 0.5 becomes 128.
std::uint32_t Packed(const Color& c) {
  const auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

}  // namespace

std::size_t TextTextures::KeyHash::operator()(const Key& key) const {
  std::size_t h = std::hash<std::string>{}(key.text);
  for (const std::size_t part :
       {static_cast<std::size_t>(key.pixelSize), static_cast<std::size_t>(key.color),
        static_cast<std::size_t>(key.align), static_cast<std::size_t>(key.maxWidth),
        static_cast<std::size_t>(key.fit.width), static_cast<std::size_t>(key.fit.height),
        static_cast<std::size_t>(key.fit.minPixelSize), static_cast<std::size_t>(key.outlineColor),
        static_cast<std::size_t>(key.outlineQuarters)}) {
    // Mixing in the running hash makes the order of the parts count, so swapping two values, such
    // as the fit's width and height, normally changes the result.
    h ^= part + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  }
  return h;
}

TextTextures::~TextTextures() {
  for (auto& [key, entry] : entries_) Release(entry);
}

// Keeps the entry with its fit and measurements. Zeroing its texture and bytes makes a second call
// harmless.
void TextTextures::Release(Entry& entry) {
  if (entry.drawn.texture) SDL_DestroyTexture(entry.drawn.texture);
  entry.drawn.texture = nullptr;
  bytes_ -= entry.bytes;
  entry.bytes = 0;
}

TextTextures::Entry& TextTextures::EntryFor(std::string_view text, const TextStyle& style,
                                            const TextFit& fit, const TextOutline& outline) {
  // One reused key avoids building a new string for each lookup; it is copied only when an entry
  // is added.
  probe_.text.assign(text);
  probe_.pixelSize = static_cast<int>(std::lround(style.pixelSize));
  probe_.color = Packed(style.color);
  probe_.align = static_cast<int>(style.align);
  probe_.maxWidth = style.maxWidth;
  probe_.fit = fit;
  const bool ringed = outline.shows();
  // Outlines that do not show are keyed as 0, so they share the plain text's entry. Widths are
  // kept in quarter pixels: 1.3 is stored as 5 and drawn as 1.25.
  probe_.outlineColor = ringed ? outline.color : 0;
  probe_.outlineQuarters = ringed ? static_cast<int>(std::lround(outline.width * 4)) : 0;
  auto it = entries_.find(probe_);
  if (it == entries_.end()) {
    it = entries_.emplace(probe_, Entry{}).first;
    if (ringed) {
      it->second.outline = {probe_.outlineColor, static_cast<float>(probe_.outlineQuarters) / 4};
    }
    it->second.fitted = fonts_.Fit(text, style, fit);
    it->second.drawn.full = fonts_.Measure(text, it->second.fitted);
  }
  // Marks the entry as used in this frame, which keeps EndFrame from dropping it.
  it->second.lastUsed = frame_;
  return it->second;
}

void TextTextures::Make(std::string_view text, const PixelRect& window, Entry& entry) {
  Release(entry);
  // Set before the early returns, so an empty window or a failed render also counts as made, with
  // a null texture.
  entry.made = true;
  entry.drawn.window = window;
  if (window.empty()) return;
  ++rasterised_;
  const SDL_Rect part{window.x, window.y, window.w, window.h};
  SDL_Surface* surface = fonts_.Render(text, entry.fitted, part);
  if (!surface) return;
  // The surface may differ in size from the part asked for, so the window records what was really
  // drawn.
  entry.drawn.window = {window.x, window.y, surface->w, surface->h};
  SurfacePtr ring;
  if (entry.outline.shows())
    ring = fonts_.RenderRing(text, entry.fitted, part, entry.outline.margin());
  // Without a ring the margin is 0 and the letters are uploaded alone, so the texture size and the
  // recorded margin still agree.
  const int margin = ring ? entry.outline.margin() : 0;
  entry.drawn.margin = margin;
  const int w = surface->w + 2 * margin;
  const int h = surface->h + 2 * margin;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) return;
  if (ring) {
    OutlinedPixels(*surface, *ring, entry.outline, scratch_);
    SDL_UpdateTexture(texture, nullptr, scratch_.data(), w * 4);
  } else {
    SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  entry.drawn.texture = texture;
  // Four bytes per pixel: a 100 x 20 text with a margin of 2 makes a 104 x 24 texture, counted as
  // 9984 bytes.
  entry.bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  bytes_ += entry.bytes;
}

void TextTextures::UseLanguage(std::string_view code) {
  // When the font service reports a change, the fits and measurements go along with the textures,
  // since they were worked out with the earlier fonts. References from EntryFor are then no longer
  // valid.
  if (!fonts_.UseLanguage(code)) return;
  for (auto& [key, entry] : entries_) Release(entry);
  entries_.clear();
}

void TextTextures::EndFrame() {
  if (bytes_ > budget_) {
    std::vector<std::pair<std::uint64_t, const Key*>> old;
    for (const auto& [key, entry] : entries_) {
      // Only texts not used this frame can lose their texture, so bytes_ may stay above the budget
      // when the current frame alone needs more.
      if (entry.lastUsed < frame_) old.emplace_back(entry.lastUsed, &key);
    }
    // Sorts the least recently used first. The key pointers hold because nothing is erased until
    // this loop is done.
    std::sort(old.begin(), old.end());
    for (const auto& [used, key] : old) {
      if (bytes_ <= budget_) break;
      auto it = entries_.find(*key);
      Release(it->second);
      // The entry can be rasterised again later without repeating the fit.
      it->second.made = false;
    }
  }
  // Texts without a texture cost little, but are kept only while shown, or while they remember
  // a fit that was costly to find (a few thousand at most).
  const bool many = entries_.size() > kMaxRemembered;
  std::erase_if(entries_, [this, many](const auto& item) {
    return item.second.bytes == 0 && item.second.lastUsed < frame_ &&
           (many || !item.first.fit.shrinks());
  });
  // Advanced last, because the tests above read lastUsed < frame_ as "not used in the frame just
  // ended".
  ++frame_;
  fonts_.Trim();
}

}  // namespace gm
