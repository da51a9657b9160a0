#include "engine/render/renderer.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <stdexcept>

#include "engine/engine.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_pass.h"
#include "engine/render/world_pass.h"

namespace gm {

Renderer::Renderer(Engine& engine, SDL_Renderer* sdl, FontService* fonts)
    : engine_(engine),
      sdl_(sdl),
      textures_(std::make_unique<TextureCache>(sdl, engine.log())),
      world_(std::make_unique<WorldPass>(engine, sdl, *textures_)),
      ui_(std::make_unique<UiPass>(engine, sdl, *textures_, fonts)) {}

Renderer::~Renderer() = default;

int Renderer::picturesDrawn() const { return world_->drawn(); }

Viewport Renderer::FitOutput() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  return Viewport::Fit({static_cast<float>(w), static_cast<float>(h)},
                       engine_.platform().screenSize);
}

void Renderer::Draw(const Viewport& viewport) {
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  const SDL_Rect clip{static_cast<int>(viewport.origin.x), static_cast<int>(viewport.origin.y),
                      static_cast<int>(viewport.size.x), static_cast<int>(viewport.size.y)};
  SDL_RenderSetClipRect(sdl_, &clip);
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
  const SDL_Rect area{static_cast<int>(viewport.origin.x), static_cast<int>(viewport.origin.y),
                      static_cast<int>(viewport.size.x), static_cast<int>(viewport.size.y)};
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot)
    throw std::runtime_error(fmt::format("screenshot {}: {}", file.string(), SDL_GetError()));
  std::string error;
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
