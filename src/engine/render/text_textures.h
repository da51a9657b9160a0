#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "engine/text/text_style.h"

namespace gm {

class FontService;
class Text;

// A texture per drawn Text, made again only when its words or their size change.
class TextTextures {
 public:
  struct Drawn {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  TextTextures(SDL_Renderer* renderer, FontService& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // The text in the style's colour, shrunk as `fit` allows to stay in its box; no texture for
  // empty or blank text. The size is fitted again only when the words, style or box change.
  Drawn Get(const Text& text, const TextStyle& style, const TextFit& fit = {});
  // Drops the textures of texts not drawn this frame.
  void EndFrame();

 private:
  struct Entry {
    std::string text;
    TextStyle style;
    TextFit fit;
    Drawn drawn;
    bool used = true;
  };

  SDL_Renderer* renderer_;
  FontService& fonts_;
  std::unordered_map<const Text*, Entry> entries_;
};

}  // namespace gm
