#include "engine/render/text_textures.h"

#include "engine/text/font_service.h"
#include "engine/ui/text.h"

namespace gm {

namespace {
bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.pixelSize == b.pixelSize && a.color == b.color && a.align == b.align &&
         a.maxWidth == b.maxWidth;
}
}  // namespace

TextTextures::~TextTextures() {
  for (auto& [text, entry] : entries_) {
    if (entry.drawn.texture) SDL_DestroyTexture(entry.drawn.texture);
  }
}

TextTextures::Drawn TextTextures::Get(const Text& text, const TextStyle& style,
                                      const TextFit& fit) {
  auto [it, fresh] = entries_.try_emplace(&text);
  Entry& entry = it->second;
  entry.used = true;
  if (!fresh && entry.text == text.text && SameStyle(entry.style, style) && entry.fit == fit) {
    return entry.drawn;
  }
  if (entry.drawn.texture) SDL_DestroyTexture(entry.drawn.texture);
  entry.drawn = {};
  entry.text = text.text;
  entry.style = style;
  entry.fit = fit;
  if (SDL_Surface* surface = fonts_.Render(text.text, fonts_.Fit(text.text, style, fit))) {
    entry.drawn.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.drawn.width = surface->w;
    entry.drawn.height = surface->h;
    if (entry.drawn.texture) {
      SDL_SetTextureBlendMode(entry.drawn.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.drawn.texture, SDL_ScaleModeLinear);
    }
  }
  return entry.drawn;
}

void TextTextures::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& entry = it->second;
    if (entry.used) {
      entry.used = false;
      ++it;
      continue;
    }
    if (entry.drawn.texture) SDL_DestroyTexture(entry.drawn.texture);
    it = entries_.erase(it);
  }
  fonts_.Trim();
}

}  // namespace gm
