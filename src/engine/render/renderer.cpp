/*
 * Draws a whole frame through two passes, world first and UI on top, which share one texture
 * cache. Draw fixes the order both depend on: bars, a warm-up when the scene name changes,
 * preparation by both passes, rasterising, drawing, then the end-of-frame calls. The clip
 * rectangle confines the passes to the viewport and is lifted around them.
 */
#include "engine/render/renderer.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <stdexcept>

#include "engine/base/threads.h"
#include "engine/engine.h"
#include "engine/render/draw_quad.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_pass.h"
#include "engine/render/world_pass.h"

namespace gm {

// textures_ is declared before world_ and ui_, so it is built first and destroyed last. Both
// passes are given a reference to it, so that member order has to stay.
Renderer::Renderer(Engine& engine, SDL_Renderer* sdl, FontService* fonts)
    : engine_(engine),
      sdl_(sdl),
      textures_(std::make_unique<TextureCache>(
          sdl, engine.log(), TextureCache::kDefaultBudget,
          kWorkerThreads ? TextureCache::Threads::kWorkers : TextureCache::Threads::kNone)),
      world_(std::make_unique<WorldPass>(engine, sdl, *textures_)),
      ui_(std::make_unique<UiPass>(engine, sdl, *textures_, fonts)) {}

// Defined here because the header only forward declares the classes held by unique_ptr, and
// deleting them needs their full definitions.
Renderer::~Renderer() = default;

int Renderer::picturesDrawn() const { return world_->drawn(); }

Viewport Renderer::FitOutput() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  return Viewport::Fit({static_cast<float>(w), static_cast<float>(h)},
                       engine_.platform().screenSize);
}

const TextTextures* Renderer::texts() const { return ui_->texts(); }

void Renderer::FillBars(const Viewport& viewport) {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  const PixelRect v = ClipOf(viewport);
  // The top and bottom bars span the full width, the side bars only the viewport's rows, so none
  // overlap. For a 1000 x 600 output with v at 100, 0 and 800 x 600, the first two have height 0
  // and are skipped, leaving 100-pixel bars at x 0 and x 900.
  const SDL_Rect bars[4] = {{0, 0, w, v.y},
                            {0, v.y + v.h, w, h - (v.y + v.h)},
                            {0, v.y, v.x, v.h},
                            {v.x + v.w, v.y, w - (v.x + v.w), v.h}};
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(sdl_, &bar);
  }
}

void Renderer::Draw(const Viewport& viewport) {
  // The bars lie outside the viewport, so they have to be filled with no clip set.
  SDL_RenderSetClipRect(sdl_, nullptr);
  FillBars(viewport);
  const PixelRect v = ClipOf(viewport);
  const SDL_Rect clip{v.x, v.y, v.w, v.h};
  SDL_RenderSetClipRect(sdl_, &clip);
  // A new scene's pictures are made at once, shown or not, so that a panel opening later in
  // the scene does not stall its frame.
  if (!warmed_ || warmedScene_ != engine_.sceneName()) {
    // warmed_ covers the first frame: warmedScene_ starts empty, so an unnamed first scene would
    // otherwise look already warmed.
    warmed_ = true;
    warmedScene_ = engine_.sceneName();
    world_->Warm(viewport);
    ui_->Warm(viewport);
  }
  // New pictures rasterise on worker threads while the texts are made.
  world_->Prepare(viewport);
  ui_->Prepare(viewport);
  textures_->StartRasterising();
  ui_->PrepareTexts(viewport);
  textures_->FinishRasterising();
  world_->Draw(viewport);
  ui_->Draw(viewport);
  SDL_RenderSetClipRect(sdl_, nullptr);
  ui_->EndFrame();
  textures_->EndFrame();
}

SDL_Point Renderer::SavePng(const Viewport& viewport, const std::filesystem::path& file) const {
  // The casts drop fractions, so an origin of 10.7 is read from pixel 10.
  const SDL_Rect area{static_cast<int>(viewport.origin.x), static_cast<int>(viewport.origin.y),
                      static_cast<int>(viewport.size.x), static_cast<int>(viewport.size.y)};
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot)
    throw std::runtime_error(fmt::format("screenshot {}: {}", file.string(), SDL_GetError()));
  std::string error;
  // The PNG is written only if the read succeeded. The message is copied before the surface is
  // freed, and the throw waits until after that, so a failure does not leak the surface.
  if (SDL_RenderReadPixels(sdl_, &area, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0 ||
      IMG_SavePNG(shot, file.string().c_str()) != 0) {
    error = SDL_GetError();
  }
  SDL_FreeSurface(shot);
  if (!error.empty())
    throw std::runtime_error(fmt::format("screenshot {}: {}", file.string(), error));
  return {area.w, area.h};
}

}  // namespace gm
