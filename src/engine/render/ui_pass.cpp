#include "engine/render/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/draw_quad.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace gm {

namespace {

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

TextAlign AlignOf(TextAnchor anchor) {
  switch (static_cast<int>(anchor) % 3) {
    case 0:
      return TextAlign::kLeft;
    case 1:
      return TextAlign::kCenter;
    default:
      return TextAlign::kRight;
  }
}

// 0 bottom, 0.5 middle, 1 top.
float VerticalOf(TextAnchor anchor) {
  const int row = static_cast<int>(anchor) / 3;
  return row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f;
}

// Rasterised at the laid-out size; local scales and the pressed look stretch it.
SDL_Point RasterSize(const UiRect& rect, const Viewport& viewport) {
  const Vec2 size = rect.size() / rect.scale * viewport.scale;
  return {static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
}

std::array<SDL_FPoint, 4> QuadAt(float x, float y, float w, float h) {
  return {SDL_FPoint{x, y + h}, SDL_FPoint{x + w, y + h}, SDL_FPoint{x + w, y}, SDL_FPoint{x, y}};
}

// Turns a quad (output pixels, y down) by the element's world rotation about `center`, so that
// a half turn about y mirrors a UI picture as it does a sprite.
std::array<SDL_FPoint, 4> Turned(std::array<SDL_FPoint, 4> quad, const Component& element,
                                 Vec2 center) {
  const Quat q = element.transform().rotation();
  if (std::abs(q.w) > 0.99999f) return quad;
  for (SDL_FPoint& p : quad) {
    const Vec3 v = q * Vec3(p.x - center.x, center.y - p.y, 0);
    p = {center.x + v.x, center.y - v.y};
  }
  return quad;
}

}  // namespace

OutlineRing OutlineRingOf(const Text& text, const UiRect& rect, const Viewport& viewport) {
  OutlineRing ring;
  if (!(text.outlineWidth > 0) || !(text.outlineColor.a > 0)) return ring;
  ring.width = text.outlineWidth * rect.unit * viewport.scale * rect.scale.y;
  if (!(ring.width >= 0.5f)) return ring;
  // More copies for a wider ring, so that its diagonals have no gaps.
  ring.copies = ring.width <= 2 ? 8 : 16;
  Color tint = text.outlineColor;
  tint.a *= text.color.a;
  ring.tint = ToSdlColor(tint);
  return ring;
}

SDL_FPoint OutlineRing::Offset(int i) const {
  const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(copies);
  return {std::round(width * std::cos(angle)), std::round(width * std::sin(angle))};
}

// The text's own colour is drawn into its texture; only its alpha is applied when drawing.
TextStyle TextStyleOf(const Text& text, const UiRect& rect, const Viewport& viewport) {
  TextStyle style;
  style.pixelSize =
      std::clamp(std::round(text.fontSize * rect.unit * viewport.scale), 1.0f, 1024.0f);
  style.color = {text.color.r, text.color.g, text.color.b, 1};
  style.align = AlignOf(text.alignment);
  const float width = rect.size().x / rect.scale.x * viewport.scale;
  style.maxWidth = text.wrap ? std::max(1, static_cast<int>(std::floor(width))) : 0;
  return style;
}

// The box a text keeps to (its raster size) and how far it may shrink into it.
TextFit TextFitOf(const Text& text, const UiRect& rect, const Viewport& viewport) {
  if (!(text.minFontSize > 0)) return {};
  const SDL_Point box = RasterSize(rect, viewport);
  const float least = std::round(text.minFontSize * rect.unit * viewport.scale);
  return {box.x, box.y, static_cast<int>(std::clamp(least, 1.0f, 1024.0f))};
}

UiPass::UiPass(Engine& engine, SDL_Renderer* renderer, TextureCache& textures, FontService* fonts)
    : engine_(engine),
      renderer_(renderer),
      textures_(textures),
      texts_(fonts ? std::make_unique<TextTextures>(renderer, *fonts) : nullptr),
      types_(engine.types()) {}

UiPass::~UiPass() = default;

Color UiPass::TintOf(const Image& image) const {
  for (const auto& [target, tint] : tints_) {
    if (target == &image) return tint;
  }
  return Color{1, 1, 1, 1};
}

void UiPass::Prepare(const Viewport& viewport) {
  items_.clear();
  CollectCanvases(engine_.world(), types_, canvases_);
  const Vec2 screen = engine_.platform().screenSize;
  for (Canvas* canvas : canvases_) {
    tints_.clear();
    WalkCanvas(*canvas, canvas->gameObject(), screen, types_,
               [&](GameObject&, const UiParts& parts, const UiRect& rect) {
                 if (parts.button) {
                   if (const Image* target = parts.button->target()) {
                     tints_.emplace_back(target, parts.button->currentTint());
                   }
                 }
                 if (const Image* image = parts.image) {
                   const Color tint = TintOf(*image);
                   items_.push_back({image, false, rect, tint, {}});
                   if (image->sprite && image->fillAmount > 0) {
                     const SDL_Point size = RasterSize(rect, viewport);
                     textures_.Want(*image->sprite, size.x, size.y);
                   }
                 }
                 if (parts.text && texts_ && !parts.text->text.empty()) {
                   items_.push_back({parts.text, true, rect, {1, 1, 1, 1}, {}});
                 }
               });
  }
}

void UiPass::PrepareTexts(const Viewport& viewport) {
  for (Item& item : items_) {
    if (!item.text) continue;
    const auto& text = *static_cast<const Text*>(item.component);
    item.drawn = texts_->Get(text, TextStyleOf(text, item.rect, viewport),
                             TextFitOf(text, item.rect, viewport));
  }
}

void UiPass::Draw(const Viewport& viewport) {
  for (const Item& item : items_) {
    if (item.text) {
      DrawText(item, viewport);
    } else {
      DrawImage(item, viewport);
    }
  }
}

void UiPass::EndFrame() {
  if (texts_) texts_->EndFrame();
}

void UiPass::DrawImage(const Item& item, const Viewport& viewport) {
  const auto& image = *static_cast<const Image*>(item.component);
  if (!(image.fillAmount > 0)) return;
  const float fill = std::min(image.fillAmount, 1.0f);
  const Vec2 size = item.rect.size();
  if (!(size.x > 0) || !(size.y > 0)) return;
  const SDL_Color color = ToSdlColor(Times(image.color, item.tint));
  if (color.a == 0) return;
  const Vec2 topLeft = viewport.ToOutput({item.rect.min.x, item.rect.max.y});
  const Vec2 drawn = size * viewport.scale;
  const auto quad =
      Turned(QuadAt(topLeft.x, topLeft.y, drawn.x * fill, drawn.y), image, topLeft + drawn * 0.5f);
  if (!image.sprite) {
    DrawColorQuad(renderer_, quad, color);
    return;
  }
  const SDL_Point raster = RasterSize(item.rect, viewport);
  SDL_Texture* texture = textures_.Get(*image.sprite, raster.x, raster.y);
  if (!texture) return;
  DrawTexturedQuad(renderer_, texture, quad, SDL_FRect{0, 0, fill, 1}, color);
}

void UiPass::DrawText(const Item& item, const Viewport& viewport) {
  const auto& text = *static_cast<const Text*>(item.component);
  if (!item.drawn.texture || text.color.a <= 0) return;
  const Vec2 box = item.rect.size() * viewport.scale;
  const Vec2 size =
      Vec2(static_cast<float>(item.drawn.width), static_cast<float>(item.drawn.height)) *
      item.rect.scale;
  const Vec2 topLeft = viewport.ToOutput({item.rect.min.x, item.rect.max.y});
  const float column = static_cast<float>(static_cast<int>(AlignOf(text.alignment))) * 0.5f;
  const float x = std::round(topLeft.x + (box.x - size.x) * column);
  const float y = std::round(topLeft.y + (box.y - size.y) * (1.0f - VerticalOf(text.alignment)));
  const SDL_Color alpha{255, 255, 255, ToSdlColor(text.color).a};
  const OutlineRing ring = OutlineRingOf(text, item.rect, viewport);
  for (int i = 0; i < ring.copies; ++i) {
    const SDL_FPoint d = ring.Offset(i);
    DrawTexturedQuad(renderer_, item.drawn.texture, QuadAt(x + d.x, y + d.y, size.x, size.y),
                     SDL_FRect{0, 0, 1, 1}, ring.tint);
  }
  DrawTexturedQuad(renderer_, item.drawn.texture, QuadAt(x, y, size.x, size.y),
                   SDL_FRect{0, 0, 1, 1}, alpha);
}

}  // namespace gm
