#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <thread>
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
  // Rasterising is slow for big pictures: a frame first says what it will draw, the missing
  // pictures are rasterised on worker threads while it does other work, and Get finds them.
  void Want(const Sprite& sprite, int width, int height);
  void StartRasterising();
  void FinishRasterising();
  // Call once per drawn frame.
  void EndFrame();
  std::size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture;
    std::uint64_t lastUsed;
  };
  struct Job {
    std::uint64_t key;
    const Sprite* sprite;
    int width;
    int height;
    SDL_Surface* surface = nullptr;
  };
  static constexpr std::uint64_t kKeepFrames = 120;

  SDL_Renderer* renderer_;
  Log& log_;
  std::uint64_t frame_ = 0;
  std::unordered_map<std::uint64_t, Entry> textures_;
  std::vector<int> failed_;
  std::vector<Job> wanted_;
  std::vector<Job> batch_;
  std::vector<std::thread> workers_;
  std::atomic<std::size_t> next_{0};

  static std::uint64_t Key(const Sprite& sprite, int& width, int& height);
  static SDL_Surface* Rasterise(const Sprite& sprite, int width, int height);
  SDL_Texture* Adopt(const Sprite& sprite, std::uint64_t key, SDL_Surface* surface);
};

}  // namespace gm
