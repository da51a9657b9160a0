#include "engine/render/texture_cache.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/draw_quad.h"
#include "engine/render/sprite.h"

namespace gm {

TextureCache::~TextureCache() {
  FinishRasterising();
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
}

std::uint64_t TextureCache::Key(const Sprite& sprite, int& width, int& height) {
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);
  return (static_cast<std::uint64_t>(sprite.index) << 32) |
         (static_cast<std::uint64_t>(width) << 16) | static_cast<std::uint64_t>(height);
}

SDL_Surface* TextureCache::Rasterise(const Sprite& sprite, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(sprite.svg.data(), static_cast<int>(sprite.svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return surface;
}

namespace {

// True when every pixel is fully opaque, so that drawing it untinted needs no blending.
bool Opaque(SDL_Surface* surface) {
  if (!surface || !surface->format->Amask) return surface != nullptr;
  if (SDL_MUSTLOCK(surface)) return false;
  const SDL_PixelFormat* f = surface->format;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      Uint32 pixel = 0;
      std::memcpy(&pixel, row + x * f->BytesPerPixel, std::min<int>(4, f->BytesPerPixel));
      if ((pixel & f->Amask) != f->Amask) return false;
    }
  }
  return true;
}

}  // namespace

SDL_Texture* TextureCache::Adopt(const Sprite& sprite, std::uint64_t key, SDL_Surface* surface) {
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  const bool opaque = texture && Opaque(surface);
  if (!texture) {
    log_.Line(fmt::format("RENDER: cannot draw sprite {} ({}): {}", sprite.name,
                          sprite.file.string(),
                          surface ? SDL_GetError() : "SDL_image could not rasterise it"));
    if (surface) SDL_FreeSurface(surface);
    failed_.push_back(sprite.index);
    return nullptr;
  }
  SDL_FreeSurface(surface);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  if (opaque) MarkOpaque(texture);
  textures_.emplace(key, Entry{texture, frame_});
  return texture;
}

SDL_Texture* TextureCache::Get(const Sprite& sprite, int width, int height) {
  const std::uint64_t key = Key(sprite, width, height);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  if (std::find(failed_.begin(), failed_.end(), sprite.index) != failed_.end()) return nullptr;
  return Adopt(sprite, key, Rasterise(sprite, width, height));
}

void TextureCache::Want(const Sprite& sprite, int width, int height) {
  const std::uint64_t key = Key(sprite, width, height);
  if (textures_.contains(key)) return;
  if (std::find(failed_.begin(), failed_.end(), sprite.index) != failed_.end()) return;
  const auto same = [key](const Job& j) { return j.key == key; };
  if (std::any_of(wanted_.begin(), wanted_.end(), same)) return;
  wanted_.push_back({key, &sprite, width, height});
}

void TextureCache::StartRasterising() {
  FinishRasterising();
  if (wanted_.empty()) return;
  batch_.swap(wanted_);
  wanted_.clear();
  const unsigned threads =
      std::min<unsigned>(static_cast<unsigned>(batch_.size()),
                         std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  if (threads < 2) {
    for (Job& job : batch_) job.surface = Rasterise(*job.sprite, job.width, job.height);
    return;
  }
  // Biggest first, so that no thread is left with a big picture at the end.
  std::sort(batch_.begin(), batch_.end(),
            [](const Job& a, const Job& b) { return a.width * a.height > b.width * b.height; });
  next_ = 0;
  for (unsigned t = 0; t < threads; ++t) {
    workers_.emplace_back([this] {
      for (std::size_t i; (i = next_.fetch_add(1)) < batch_.size();) {
        batch_[i].surface = Rasterise(*batch_[i].sprite, batch_[i].width, batch_[i].height);
      }
    });
  }
}

void TextureCache::FinishRasterising() {
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  for (Job& job : batch_) {
    if (!textures_.contains(job.key)) {
      Adopt(*job.sprite, job.key, job.surface);
    } else if (job.surface) {
      SDL_FreeSurface(job.surface);
    }
  }
  batch_.clear();
}

void TextureCache::EndFrame() {
  ++frame_;
  if (frame_ % kKeepFrames != 0) return;
  std::erase_if(textures_, [this](const auto& item) {
    if (frame_ - item.second.lastUsed < kKeepFrames) return false;
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

}  // namespace gm
