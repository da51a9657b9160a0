#pragma once

#include <SDL.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/render/viewport.h"
#include "engine/ui/ui_walk.h"

namespace gm {

class Engine;
class FontService;
class TextTextures;
class TextureCache;

// Draws every canvas over the world: Images (tinted by their buttons) and Texts.
class UiPass {
 public:
  // Without fonts, texts are not drawn.
  UiPass(Engine& engine, SDL_Renderer* renderer, TextureCache& textures, FontService* fonts);
  ~UiPass();
  void Draw(const Viewport& viewport);
  void EndFrame();

 private:
  Engine& engine_;
  SDL_Renderer* renderer_;
  TextureCache& textures_;
  std::unique_ptr<TextTextures> texts_;
  UiTypes types_;
  std::vector<Canvas*> canvases_;
  std::vector<std::pair<const Image*, Color>> tints_;

  void DrawImage(const Image& image, const UiRect& rect, const Viewport& viewport);
  void DrawText(const Text& text, const UiRect& rect, const Viewport& viewport);
  Color TintOf(const Image& image) const;
};

}  // namespace gm
