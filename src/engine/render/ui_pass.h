#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw_quad.h"
#include "engine/render/text_textures.h"
#include "engine/render/viewport.h"
#include "engine/ui/ui_walk.h"

namespace gm {

class Engine;
class FontService;
class Text;
class TextureCache;

// How a Text is drawn in its rectangle: its style in output pixels (wrapping at the rectangle's
// width when it wraps), and the box it shrinks into when it has a minFontSize.
TextStyle TextStyleOf(const Text& text, const UiRect& rect, const Viewport& viewport);
TextFit TextFitOf(const Text& text, const UiRect& rect, const Viewport& viewport);

// A text's outline in the pixels of its raster (before the element's scale, which stretches
// it with the letters), in its colour; the text's opacity fades the outline with it.
TextOutline TextOutlineOf(const Text& text, const UiRect& rect, const Viewport& viewport);

// Draws every canvas over the world: Images (tinted by their buttons) and Texts.
class UiPass {
 public:
  // Without fonts, texts are not drawn.
  UiPass(Engine& engine, SDL_Renderer* renderer, TextureCache& textures, FontService* fonts);
  ~UiPass();
  // Lays the canvases out into a list of what to draw, and asks for the images' pictures.
  void Prepare(const Viewport& viewport);
  // Makes the textures of the texts in the list.
  void PrepareTexts(const Viewport& viewport);
  void Draw(const Viewport& viewport);
  void EndFrame();
  // Asks for the pictures of every image of every canvas, shown or not, at the size they
  // would be drawn now.
  void Warm(const Viewport& viewport);
  const TextTextures* texts() const { return texts_.get(); }

 private:
  struct Item {
    const Component* component;
    bool text;
    UiRect rect;
    Color tint;
    TextTextures::Drawn drawn;           // texts
    std::optional<Placement> placement;  // images with a sprite
  };

  Engine& engine_;
  SDL_Renderer* renderer_;
  TextureCache& textures_;
  std::unique_ptr<TextTextures> texts_;
  UiTypes types_;
  std::vector<Canvas*> canvases_;
  std::vector<std::pair<const Image*, Color>> tints_;
  std::vector<Item> items_;
  std::vector<SDL_Rect> rows_;

  std::array<Placement, 9> slices_;

  // The pieces of a sliced image; how many were placed.
  int PlaceSlices(const Image& image, const UiRect& rect, const Viewport& viewport,
                  const PixelRect& clip, Color tint, std::array<Placement, 9>& out) const;
  std::optional<Placement> PlaceImage(const Image& image, const UiRect& rect,
                                      const Viewport& viewport, const PixelRect& clip,
                                      Color tint) const;
  void DrawImage(const Item& item, const Viewport& viewport);
  void DrawText(const Item& item, const Viewport& viewport);
  Color TintOf(const Image& image) const;
};

}  // namespace gm
