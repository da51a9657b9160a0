#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/viewport.h"

namespace gm {

class Camera;
class Component;
class Engine;
class GameObject;
class TextureCache;
struct TypeInfo;

// Draws the sprites and lines of the world seen by the main camera, farthest first.
class WorldPass {
 public:
  WorldPass(Engine& engine, SDL_Renderer* renderer, TextureCache& textures);
  void Draw(const Viewport& viewport);
  // Pictures drawn in the last frame.
  int drawn() const { return drawn_; }

 private:
  struct Item {
    float z;
    int sortingOrder;
    std::uint64_t order;
    std::uint32_t slot;  // position among the object's components
    Component* component;
    bool line;
  };

  Engine& engine_;
  SDL_Renderer* renderer_;
  TextureCache& textures_;
  const TypeInfo* spriteType_;
  const TypeInfo* lineType_;
  const TypeInfo* canvasType_;
  std::vector<Item> items_;
  int drawn_ = 0;

  void Collect(GameObject& object);
};

}  // namespace gm
