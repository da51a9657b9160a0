#pragma once

#include <SDL.h>

#include <memory>

#include "engine/render/renderer.h"

namespace gm {

class Engine;
class FontService;

// A software renderer over a surface the size of the logical screen: frames drawn without a
// window (headless screenshots, tests, benchmarks).
class OffscreenTarget {
 public:
  // Throws std::runtime_error when SDL cannot make the surface or renderer.
  OffscreenTarget(Engine& engine, FontService* fonts);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // Draws the current state of the world.
  void Draw();
  SDL_Surface* surface() const { return surface_; }
  Renderer& renderer() { return *renderer_; }
  const Viewport& viewport() const { return viewport_; }
  // The pixel at x, y from the top left, as 0xAARRGGBB.
  Uint32 Pixel(int x, int y) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  Viewport viewport_;
};

}  // namespace gm
