#include "engine/render/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/draw_quad.h"
#include "engine/render/text_textures.h"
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

}  // namespace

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

void UiPass::Draw(const Viewport& viewport) {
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
                 if (parts.image) DrawImage(*parts.image, rect, viewport);
                 if (parts.text && texts_) DrawText(*parts.text, rect, viewport);
               });
  }
}

void UiPass::EndFrame() {
  if (texts_) texts_->EndFrame();
}

void UiPass::DrawImage(const Image& image, const UiRect& rect, const Viewport& viewport) {
  if (!(image.fillAmount > 0)) return;
  const float fill = std::min(image.fillAmount, 1.0f);
  const Vec2 size = rect.size();
  if (!(size.x > 0) || !(size.y > 0)) return;
  const SDL_Color color = ToSdlColor(Times(image.color, TintOf(image)));
  if (color.a == 0) return;
  const Vec2 topLeft = viewport.ToOutput({rect.min.x, rect.max.y});
  const Vec2 drawn = size * viewport.scale;
  const float right = topLeft.x + drawn.x * fill;
  const std::array<SDL_FPoint, 4> quad = {SDL_FPoint{topLeft.x, topLeft.y + drawn.y},
                                          SDL_FPoint{right, topLeft.y + drawn.y},
                                          SDL_FPoint{right, topLeft.y},
                                          SDL_FPoint{topLeft.x, topLeft.y}};
  if (!image.sprite) {
    DrawColorQuad(renderer_, quad, color);
    return;
  }
  // Rasterised at the laid-out size; local scales and the pressed look stretch it.
  const Vec2 raster = size / rect.scale * viewport.scale;
  SDL_Texture* texture = textures_.Get(*image.sprite, static_cast<int>(std::lround(raster.x)),
                                       static_cast<int>(std::lround(raster.y)));
  if (!texture) return;
  DrawTexturedQuad(renderer_, texture, quad, SDL_FRect{0, 0, fill, 1}, color);
}

void UiPass::DrawText(const Text& text, const UiRect& rect, const Viewport& viewport) {
  if (text.text.empty() || text.color.a <= 0) return;
  // Drawn at the canvas's pixel size; local scales stretch the result.
  const float unit = rect.unit * viewport.scale;
  TextStyle style;
  style.pixelSize = std::clamp(std::round(text.fontSize * unit), 1.0f, 1024.0f);
  style.align = AlignOf(text.alignment);
  const float width = rect.size().x / rect.scale.x * viewport.scale;
  style.maxWidth = text.wrap ? std::max(1, static_cast<int>(std::floor(width))) : 0;
  const TextTextures::Drawn drawn = texts_->Get(text, style);
  if (!drawn.texture) return;
  const Vec2 box = rect.size() * viewport.scale;
  const Vec2 size = Vec2(static_cast<float>(drawn.width), static_cast<float>(drawn.height)) *
                    rect.scale;
  const Vec2 topLeft = viewport.ToOutput({rect.min.x, rect.max.y});
  const float column = static_cast<float>(static_cast<int>(style.align)) * 0.5f;
  const float x = std::round(topLeft.x + (box.x - size.x) * column);
  const float y = std::round(topLeft.y + (box.y - size.y) * (1.0f - VerticalOf(text.alignment)));
  const std::array<SDL_FPoint, 4> quad = {SDL_FPoint{x, y + size.y}, SDL_FPoint{x + size.x, y + size.y},
                                          SDL_FPoint{x + size.x, y}, SDL_FPoint{x, y}};
  DrawTexturedQuad(renderer_, drawn.texture, quad, SDL_FRect{0, 0, 1, 1}, ToSdlColor(text.color));
}

}  // namespace gm
