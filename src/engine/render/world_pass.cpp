/*
 * Draws the world's sprites and lines through the main camera, from far to near, over the camera's
 * background colour. Prepare collects the visible components, sorts them, places the sprites and
 * asks for their textures; Draw looks the textures up, fills the background where no opaque
 * picture hides it, and then draws the list. Draw relies on the list and camera left by Prepare,
 * so the two must run in that order with the same viewport and with the components still alive.
 * Warm uses neither and asks for textures ahead of time.
 */
#include "engine/render/world_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas.h"

namespace gm {

// The type infos are looked up once, so that Collect and Warm can compare pointers. A match means
// exactly that type, which makes their static casts valid.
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
  // Pixels per world unit, with y negated because the output grows downwards. A view 5.4 units
  // wide on 540 pixels gives 100; with the camera at x = 2 and the centre at 270 the offset is 70,
  // and x = 2 lands on 270 again.
  const Vec2 scale{pixels.x / view.x, -pixels.y / view.y};
  // The camera's x, y lands on the viewport's centre.
  const Vec2 centre = viewport.origin + pixels * 0.5f;
  return {scale, {centre.x - eye.x * scale.x, centre.y - eye.y * scale.y}};
}

void WorldPass::Collect(GameObject& object) {
  // Returning here drops the whole subtree, not just this object.
  if (!object.alive() || !object.activeInHierarchy()) return;
  const auto& components = object.components();
  for (std::uint32_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->alive()) continue;
    const TypeInfo* type = &c->type();
    // Also skips the components after the canvas and all the children.
    if (type == canvasType_) return;  // the UI pass draws it
    if (type == spriteType_) {
      auto* s = static_cast<SpriteRenderer*>(c);
      if (!s->sprite) continue;
      items_.push_back(
          {object.transform().position().z, s->sortingOrder, object.order(), i, c, false, {}, {}});
    } else if (type == lineType_) {
      auto* l = static_cast<LineRenderer*>(c);
      // A line needs two points to have a segment. The check also makes front() valid for the
      // depth below, which comes from the first point and not from the transform.
      if (l->positions.size() < 2) continue;
      items_.push_back(
          {l->positions.front().z, l->sortingOrder, object.order(), i, c, true, {}, {}});
    }
  }
  for (GameObject* child : object.children()) Collect(*child);
}

namespace {

Quad Project(const SpriteRenderer& sr, const auto& project) {
  const auto world = sr.worldCorners();
  return {project(world[0]), project(world[1]), project(world[2]), project(world[3])};
}

}  // namespace

void WorldPass::Prepare(const Viewport& viewport) {
  items_.clear();
  camera_ = Camera::Main(engine_.world());
  // Leaving with an empty list is what keeps Draw from using a missing camera or dividing by a
  // size of zero.
  if (!camera_ || !(camera_->orthographicSize > 0)) return;
  for (GameObject* root : engine_.world().roots()) Collect(*root);
  // Depth outranks sortingOrder: an item at z 5 is behind one at z 1 whatever their orders are.
  // The component's slot settles the last ties, as std::sort does not keep equal items in place.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.z != b.z) return a.z > b.z;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.order != b.order) return a.order < b.order;
    return a.slot < b.slot;
  });
  const Projection project = ProjectionFor(*camera_, viewport);
  const PixelRect clip = ClipOf(viewport);
  const SDL_Point maxWhole = MaxWhole(clip, textures_.maxSide());
  for (Item& item : items_) {
    // Lines use no picture; Draw projects them itself.
    if (item.line) continue;
    const auto& sr = *static_cast<const SpriteRenderer*>(item.component);
    const SDL_Color color = ToSdlColor(sr.color);
    // Without a placement the sprite asks for no texture and Draw passes over it.
    if (color.a == 0) continue;
    item.placement = PlacePicture(Project(sr, project), {}, ToArgb(color), clip, maxWhole);
    if (item.placement) textures_.Want(*sr.sprite, item.placement->look);
  }
}

void WorldPass::Warm(const Viewport& viewport) {
  Camera* camera = Camera::Main(engine_.world());
  if (!camera || !(camera->orthographicSize > 0)) return;
  const Projection project = ProjectionFor(*camera, viewport);
  const PixelRect clip = ClipOf(viewport);
  const SDL_Point maxWhole = MaxWhole(clip, textures_.maxSide());
  // Placed as if on screen: only the size matters here.
  const PixelRect everywhere{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};
  const auto visit = [&](const auto& self, const GameObject& object) -> void {
    // Inactive objects are visited too, so their pictures are requested before they appear.
    if (!object.alive()) return;
    for (const auto& c : object.components()) {
      if (!c->alive() || &c->type() != spriteType_) continue;
      const auto& sr = *static_cast<const SpriteRenderer*>(c.get());
      if (!sr.sprite) continue;
      // White stands in for the sprite's colour, so one that is faded out at the moment is still
      // warmed.
      const auto p = PlacePicture(Project(sr, project), {}, kWhite, everywhere, maxWhole);
      // Warm takes a size but no part, so only looks of a whole picture qualify.
      if (p && p->look.whole()) textures_.Warm(*sr.sprite, p->look.width, p->look.height);
    }
    for (const GameObject* child : object.children()) self(self, *child);
  };
  for (const GameObject* root : engine_.world().roots()) visit(visit, *root);
}

// Needs the textures already looked up in each item, as OpaqueCover reads them.
void WorldPass::FillBackground(const PixelRect& clip) {
  // Opaque pictures across the whole width hide the background: fill only the bands between.
  covered_.clear();
  for (const Item& item : items_) {
    if (item.line || !item.placement) continue;
    const auto cover = OpaqueCover(*item.placement, item.found);
    if (cover && cover->x <= clip.x && cover->x + cover->w >= clip.x + clip.w) {
      covered_.emplace_back(cover->y, cover->y + cover->h);
    }
  }
  std::sort(covered_.begin(), covered_.end());
  const SDL_Color background =
      camera_ ? ToSdlColor(camera_->backgroundColor) : SDL_Color{0, 0, 0, 255};
  // The background replaces the old pixels without blending.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  // `y` is the first row not yet dealt with. For a clip of 0 to 960 and covers of 100 to 300 and
  // 200 to 500, the rows 0 to 100 and 500 to 960 are filled.
  int y = clip.y;
  const auto fill = [&](int to) {
    if (to <= y) return;
    const SDL_Rect band{clip.x, y, clip.w, to - y};
    SDL_RenderFillRect(renderer_, &band);
  };
  for (const auto& [from, to] : covered_) {
    fill(std::min(from, clip.y + clip.h));
    // Taking the larger value keeps a short cover inside a taller one from moving `y` back up. It
    // works because the covers are sorted by their top edge.
    y = std::max(y, to);
  }
  fill(clip.y + clip.h);
}

void WorldPass::Draw(const Viewport& viewport) {
  drawn_ = 0;
  const PixelRect clip = ClipOf(viewport);
  // Done for all items before the background, which depends on the results.
  for (Item& item : items_) {
    if (item.line || !item.placement) continue;
    const auto& sr = *static_cast<const SpriteRenderer*>(item.component);
    item.found = textures_.Find(*sr.sprite, item.placement->look);
  }
  FillBackground(clip);
  // Also the way out when there is no usable camera, so camera_ can be dereferenced below.
  if (items_.empty()) return;

  const Projection project = ProjectionFor(*camera_, viewport);
  // The viewport's height shows twice orthographicSize: 960 pixels at a size of 4.8 give 100 per
  // unit.
  const float pixelsPerUnit = viewport.size.y / (2 * camera_->orthographicSize);
  for (const Item& item : items_) {
    if (item.line) {
      DrawLine(*static_cast<const LineRenderer*>(item.component), project, pixelsPerUnit, viewport);
      continue;
    }
    if (!item.placement || !item.found.texture) continue;
    DrawPicture(renderer_, textures_, *item.placement, item.found, clip);
    ++drawn_;
  }
}

void WorldPass::DrawLine(const LineRenderer& line, const Projection& project, float pixelsPerUnit,
                         const Viewport& viewport) {
  // Half the width in pixels, at least 0.5, so a thin line stays one pixel wide instead of
  // vanishing.
  const float half = std::max(0.5f, line.width * pixelsPerUnit * 0.5f);
  const SDL_Color color = ToSdlColor(line.color);
  const PixelRect clip = ClipOf(viewport);
  for (std::size_t i = 0; i + 1 < line.positions.size(); ++i) {
    const SDL_FPoint a = project(line.positions[i]);
    const SDL_FPoint b = project(line.positions[i + 1]);
    const Vec2 d(b.x - a.x, b.y - a.y);
    const float length = glm::length(d);
    // Skips points that coincide on screen, which would divide by almost zero below.
    if (length < 1e-4f) continue;
    // The segment's direction turned a quarter and resized to `half`: for d = (3, 4) and a half of
    // 2.5 it is (-2, 1.5). Adding and subtracting it at both ends gives the four corners.
    const Vec2 n = Vec2(-d.y, d.x) * (half / length);
    const Quad quad = {SDL_FPoint{a.x + n.x, a.y + n.y}, SDL_FPoint{b.x + n.x, b.y + n.y},
                       SDL_FPoint{b.x - n.x, b.y - n.y}, SDL_FPoint{a.x - n.x, a.y - n.y}};
    // The quad's bounding box, used to skip segments wholly outside the viewport.
    const float x0 = std::min({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    const float x1 = std::max({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    const float y0 = std::min({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    const float y1 = std::max({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    if (x1 < static_cast<float>(clip.x) || y1 < static_cast<float>(clip.y) ||
        x0 > static_cast<float>(clip.x + clip.w) || y0 > static_cast<float>(clip.y + clip.h)) {
      continue;
    }
    FillQuad(renderer_, textures_, quad, color, clip, rows_);
    ++drawn_;
  }
}

}  // namespace gm
