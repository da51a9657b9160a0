#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/text_outline.h"
#include "engine/render/texture_cache.h"
#include "engine/text/text_style.h"

namespace gm {

class FontService;

// Texts rasterised for one SDL renderer, kept by their words and style, so that a text that
// shows again (a reopened panel, a repeated label) is not drawn again. Textures are kept until
// the memory budget is exceeded; then what was drawn longest ago goes first, while the size a
// shrinking text was fitted to is remembered.
class TextTextures {
 public:
  static constexpr std::size_t kDefaultBudget = std::size_t{4} << 20;

  struct Drawn {
    SDL_Texture* texture = nullptr;
    PixelRect window;      // the part of the whole text the texture shows
    SDL_Point full{0, 0};  // the whole text's size
    int margin = 0;        // the outline's reach: the texture is this much larger on every side
  };

  TextTextures(SDL_Renderer* renderer, FontService& fonts, std::size_t budgetBytes = kDefaultBudget)
      : renderer_(renderer), fonts_(fonts), budget_(budgetBytes) {}
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // The text in the style's colour, shrunk as `fit` allows to stay in its box (fitted once per
  // words, style and box), with its outline baked in; no texture for empty or blank text.
  // `show(full)` gives the part of a text of that whole size that can show (PixelRect): only
  // that is rasterised.
  template <class Show>
  Drawn Get(std::string_view text, const TextStyle& style, const TextFit& fit,
            const TextOutline& outline, Show&& show) {
    Entry& entry = EntryFor(text, style, fit, outline);
    const PixelRect window = show(entry.drawn.full);
    if (!entry.made || !(window == entry.drawn.window)) Make(text, window, entry);
    return entry.drawn;
  }
  // Keeps within the budget what was not drawn this frame.
  void EndFrame();
  // Texts in that language (a culture code) from now on; what was drawn in faces it does not
  // use is dropped.
  void UseLanguage(std::string_view code);

  std::size_t bytes() const { return bytes_; }
  // Texts rasterised so far.
  std::uint64_t rasterised() const { return rasterised_; }

 private:
  struct Key {
    std::string text;
    int pixelSize;
    std::uint32_t color;
    int align;
    int maxWidth;
    TextFit fit;
    std::uint32_t outlineColor;
    int outlineQuarters;  // its width in quarter pixels
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Entry {
    TextStyle fitted;  // the style shrunk to fit
    TextOutline outline;
    Drawn drawn;
    bool made = false;
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
  };

  static constexpr std::size_t kMaxRemembered = 4096;

  SDL_Renderer* renderer_;
  FontService& fonts_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  std::uint64_t rasterised_ = 0;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  Key probe_;
  std::vector<std::uint32_t> scratch_;

  Entry& EntryFor(std::string_view text, const TextStyle& style, const TextFit& fit,
                  const TextOutline& outline);
  void Make(std::string_view text, const PixelRect& window, Entry& entry);
  void Release(Entry& entry);
};

}  // namespace gm
