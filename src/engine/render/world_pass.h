#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/draw_quad.h"
#include "engine/render/viewport.h"

namespace gm {

class Camera;
class Component;
class Engine;
class GameObject;
class LineRenderer;
class TextureCache;
struct TypeInfo;

// Draws the sprites and lines of the world seen by the main camera, farthest first.
class WorldPass {
 public:
  WorldPass(Engine& engine, SDL_Renderer* renderer, TextureCache& textures);
  // Finds what the frame shows, in drawing order, and asks for its pictures.
  void Prepare(const Viewport& viewport);
  // Fills what no opaque picture covers with the camera's background, then draws.
  void Draw(const Viewport& viewport);
  // Asks for the pictures of every sprite of the world, shown or not, at the size they would
  // be drawn now.
  void Warm(const Viewport& viewport);
  // Pictures drawn in the last frame.
  int drawn() const { return drawn_; }

 private:
  // World x, y to output pixels for one camera and viewport.
  struct Projection {
    Vec2 scale;
    Vec2 offset;
    SDL_FPoint operator()(const Vec3& p) const {
      return {p.x * scale.x + offset.x, p.y * scale.y + offset.y};
    }
  };
  static Projection ProjectionFor(const Camera& camera, const Viewport& viewport);

  struct Item {
    float z;
    int sortingOrder;
    std::uint64_t order;
    std::uint32_t slot;  // position among the object's components
    Component* component;
    bool line;
    std::optional<Placement> placement;  // sprites
    PictureTexture found;
  };

  Engine& engine_;
  SDL_Renderer* renderer_;
  TextureCache& textures_;
  const TypeInfo* spriteType_;
  const TypeInfo* lineType_;
  const TypeInfo* canvasType_;
  std::vector<Item> items_;
  std::vector<SDL_Rect> rows_;
  std::vector<std::pair<int, int>> covered_;
  Camera* camera_ = nullptr;
  int drawn_ = 0;

  void Collect(GameObject& object);
  void FillBackground(const PixelRect& clip);
  void DrawLine(const LineRenderer& line, const Projection& project, float pixelsPerUnit,
                const Viewport& viewport);
};

}  // namespace gm
