#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/viewport.h"

namespace gm {

class Engine;
class FontService;
class TextTextures;
class TextureCache;
class UiPass;
class WorldPass;

// Draws a frame of the engine's world and then its canvases onto an SDL renderer (a window's
// or a software one over a surface).
class Renderer {
 public:
  // Without fonts, texts are not drawn. Both must outlive the renderer.
  Renderer(Engine& engine, SDL_Renderer* sdl, FontService* fonts);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The viewport that fits the logical screen into the renderer's output.
  Viewport FitOutput() const;
  // Clears the output (bars black) and draws the frame into `viewport`.
  void Draw(const Viewport& viewport);
  // Writes the viewport's pixels of the frame just drawn (before it is presented) as a PNG.
  // Throws std::runtime_error naming the file when it cannot.
  SDL_Point SavePng(const Viewport& viewport, const std::filesystem::path& file) const;

  SDL_Renderer* sdl() const { return sdl_; }
  int picturesDrawn() const;
  const TextureCache& pictures() const { return *textures_; }
  // Null without fonts.
  const TextTextures* texts() const;

 private:
  Engine& engine_;
  SDL_Renderer* sdl_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<WorldPass> world_;
  std::unique_ptr<UiPass> ui_;
  std::string warmedScene_;
  bool warmed_ = false;

  void FillBars(const Viewport& viewport);
};

}  // namespace gm
