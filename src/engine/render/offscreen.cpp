/*
 * Builds a software renderer over an in-memory surface of the rounded screen size, draws frames
 * into it and reads single pixels back.
 */
#include "engine/render/offscreen.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/engine.h"

namespace gm {

OffscreenTarget::OffscreenTarget(Engine& engine, FontService* fonts) {
  const Vec2 screen = engine.platform().screenSize;
  const int w = static_cast<int>(std::lround(screen.x));
  const int h = static_cast<int>(std::lround(screen.y));
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  // Also taken when the surface failed, since sdl_ then stays null. The surface is freed here
  // because a constructor that throws never runs its destructor.
  if (!sdl_) {
    const std::string error = SDL_GetError();
    if (surface_) SDL_FreeSurface(surface_);
    throw std::runtime_error(fmt::format("no software renderer for {}x{}: {}", w, h, error));
  }
  renderer_ = std::make_unique<Renderer>(engine, sdl_, fonts);
  viewport_ = renderer_->FitOutput();
}

OffscreenTarget::~OffscreenTarget() {
  // Released in reverse order of creation: the Renderer uses sdl_, and sdl_ draws into the
  // surface.
  renderer_.reset();
  SDL_DestroyRenderer(sdl_);
  SDL_FreeSurface(surface_);
}

void OffscreenTarget::Draw() { renderer_->Draw(viewport_); }

Uint32 OffscreenTarget::Pixel(int x, int y) const {
  // Rows lie pitch bytes apart, which can exceed w * 4. x and y must be inside the surface.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  return reinterpret_cast<const Uint32*>(row)[x];
}

}  // namespace gm
