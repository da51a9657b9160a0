#include "engine/render/texture_cache.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/render/sprite.h"

namespace gm {

TextureCache::~TextureCache() {
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::Get(const Sprite& sprite, int width, int height) {
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);
  const std::uint64_t key = (static_cast<std::uint64_t>(sprite.index) << 32) |
                            (static_cast<std::uint64_t>(width) << 16) |
                            static_cast<std::uint64_t>(height);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  if (std::find(failed_.begin(), failed_.end(), sprite.index) != failed_.end()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(sprite.svg.data(), static_cast<int>(sprite.svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  if (!texture) {
    log_.Line(fmt::format("RENDER: cannot draw sprite {} ({}): {}", sprite.name,
                          sprite.file.string(), SDL_GetError()));
    failed_.push_back(sprite.index);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  textures_.emplace(key, Entry{texture, frame_});
  return texture;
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
