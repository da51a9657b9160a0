#include "engine/render/world_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_quad.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas.h"

namespace gm {

namespace {

bool Outside(const std::array<SDL_FPoint, 4>& c, const Viewport& v) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const SDL_FPoint& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return x1 < v.origin.x || y1 < v.origin.y || x0 > v.origin.x + v.size.x ||
         y0 > v.origin.y + v.size.y;
}

// Rasterised at the camera's pixel scale; the object's own scale stretches it.
SDL_Point RasterSize(const Sprite& sprite, float pixelsPerUnit) {
  const Vec2 size = sprite.worldSize() * pixelsPerUnit;
  return {static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
}

}  // namespace

WorldPass::WorldPass(Engine& engine, SDL_Renderer* renderer, TextureCache& textures)
    : engine_(engine),
      renderer_(renderer),
      textures_(textures),
      spriteType_(&engine.types().Of<SpriteRenderer>()),
      lineType_(&engine.types().Of<LineRenderer>()),
      canvasType_(&engine.types().Of<Canvas>()) {}

WorldPass::Projection WorldPass::ProjectionFor(const Camera& camera, const Viewport& viewport) {
  const Vec3 eye = camera.transform().position();
  const Vec2 view = camera.viewSize();
  const Vec2 pixels = viewport.size;
  const Vec2 scale{pixels.x / view.x, -pixels.y / view.y};
  // The camera's x, y lands on the viewport's centre.
  const Vec2 centre = viewport.origin + pixels * 0.5f;
  return {scale, {centre.x - eye.x * scale.x, centre.y - eye.y * scale.y}};
}

void WorldPass::Collect(GameObject& object) {
  if (!object.alive() || !object.activeInHierarchy()) return;
  const auto& components = object.components();
  for (std::uint32_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->alive()) continue;
    const TypeInfo* type = &c->type();
    if (type == canvasType_) return;  // the UI pass draws it
    if (type == spriteType_) {
      auto* s = static_cast<SpriteRenderer*>(c);
      if (!s->sprite) continue;
      items_.push_back(
          {object.transform().position().z, s->sortingOrder, object.order(), i, c, false});
    } else if (type == lineType_) {
      auto* l = static_cast<LineRenderer*>(c);
      if (l->positions.size() < 2) continue;
      items_.push_back({l->positions.front().z, l->sortingOrder, object.order(), i, c, true});
    }
  }
  for (GameObject* child : object.children()) Collect(*child);
}

void WorldPass::Prepare(const Viewport& viewport) {
  items_.clear();
  camera_ = Camera::Main(engine_.world());
  if (!camera_ || !(camera_->orthographicSize > 0)) return;
  for (GameObject* root : engine_.world().roots()) Collect(*root);
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.z != b.z) return a.z > b.z;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.order != b.order) return a.order < b.order;
    return a.slot < b.slot;
  });
  const float pixelsPerUnit = viewport.size.y / (2 * camera_->orthographicSize);
  for (const Item& item : items_) {
    if (item.line) continue;
    const Sprite& sprite = *static_cast<const SpriteRenderer*>(item.component)->sprite;
    const SDL_Point size = RasterSize(sprite, pixelsPerUnit);
    textures_.Want(sprite, size.x, size.y);
  }
}

void WorldPass::Draw(const Viewport& viewport) {
  drawn_ = 0;
  const SDL_Rect area{static_cast<int>(viewport.origin.x), static_cast<int>(viewport.origin.y),
                      static_cast<int>(viewport.size.x), static_cast<int>(viewport.size.y)};
  const SDL_Color background =
      camera_ ? ToSdlColor(camera_->backgroundColor) : SDL_Color{0, 0, 0, 255};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderFillRect(renderer_, &area);
  if (items_.empty()) return;

  const Projection project = ProjectionFor(*camera_, viewport);
  const float pixelsPerUnit = viewport.size.y / (2 * camera_->orthographicSize);
  for (const Item& item : items_) {
    if (item.line) {
      DrawLine(*static_cast<const LineRenderer*>(item.component), project, pixelsPerUnit, viewport);
      continue;
    }
    const auto& sr = *static_cast<const SpriteRenderer*>(item.component);
    const auto world = sr.worldCorners();
    const std::array<SDL_FPoint, 4> quad = {project(world[0]), project(world[1]), project(world[2]),
                                            project(world[3])};
    if (Outside(quad, viewport)) continue;
    const SDL_Point size = RasterSize(*sr.sprite, pixelsPerUnit);
    SDL_Texture* texture = textures_.Get(*sr.sprite, size.x, size.y);
    if (!texture) continue;
    DrawTexturedQuad(renderer_, texture, quad, SDL_FRect{0, 0, 1, 1}, ToSdlColor(sr.color));
    ++drawn_;
  }
}

void WorldPass::DrawLine(const LineRenderer& line, const Projection& project, float pixelsPerUnit,
                         const Viewport& viewport) {
  const float half = std::max(0.5f, line.width * pixelsPerUnit * 0.5f);
  const SDL_Color color = ToSdlColor(line.color);
  for (std::size_t i = 0; i + 1 < line.positions.size(); ++i) {
    const SDL_FPoint a = project(line.positions[i]);
    const SDL_FPoint b = project(line.positions[i + 1]);
    const Vec2 d(b.x - a.x, b.y - a.y);
    const float length = glm::length(d);
    if (length < 1e-4f) continue;
    const Vec2 n = Vec2(-d.y, d.x) * (half / length);
    const std::array<SDL_FPoint, 4> quad = {
        SDL_FPoint{a.x + n.x, a.y + n.y}, SDL_FPoint{b.x + n.x, b.y + n.y},
        SDL_FPoint{b.x - n.x, b.y - n.y}, SDL_FPoint{a.x - n.x, a.y - n.y}};
    if (Outside(quad, viewport)) continue;
    DrawColorQuad(renderer_, quad, color);
    ++drawn_;
  }
}

}  // namespace gm
