#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace gm {

class Log;
struct Sprite;

// Sprites rasterised for one SDL renderer, one texture per sprite and pixel size. Sizes not
// drawn for a while are dropped.
class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The sprite drawn into at most width x height pixels (its shape kept); nullptr when it
  // cannot be rasterised (logged once per sprite).
  SDL_Texture* Get(const Sprite& sprite, int width, int height);
  // Call once per drawn frame.
  void EndFrame();
  std::size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture;
    std::uint64_t lastUsed;
  };
  static constexpr std::uint64_t kKeepFrames = 120;

  SDL_Renderer* renderer_;
  Log& log_;
  std::uint64_t frame_ = 0;
  std::unordered_map<std::uint64_t, Entry> textures_;
  std::vector<int> failed_;
};

}  // namespace gm
