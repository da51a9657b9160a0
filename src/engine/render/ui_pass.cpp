/*
 * Turns the canvases into a flat list of images and texts and draws that list in order, later
 * items over earlier ones. Prepare lays the elements out, works out where each picture lands and
 * asks the texture cache for it; PrepareTexts then gets the text rasters, and Draw uses the stored
 * results. They must run in that order with the same viewport, and the components must stay alive
 * until Draw, because the list holds plain pointers to them. Warm walks the object tree on its own
 * and leaves the list alone, so it does not disturb a prepared frame.
 */
#include "engine/render/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/draw_quad.h"
#include "engine/render/nine_slice.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace gm {

namespace {

// Alpha is multiplied too, so a half transparent tint on a half transparent image gives 0.25.
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

TextAlign AlignOf(TextAnchor anchor) {
  // Anchors count along rows of three, so the remainder is the column: 4 % 3 = 1 is the centre, 5
  // % 3 = 2 the right.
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
  // The quotient is the row, counted from the top: anchors 0 to 2 are the top row and give 1,
  // while 7 / 3 = 2 gives 0, the bottom.
  const int row = static_cast<int>(anchor) / 3;
  return row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f;
}

// A text is laid out at its rectangle's size before local scales; they and the pressed look
// stretch it.
SDL_Point LaidOutSize(const UiRect& rect, const Viewport& viewport) {
  // rect.size() already includes the local scales, so they are divided out: 200 units at scale 2
  // with a viewport scale of 1.5 are laid out 150 pixels wide.
  const Vec2 size = rect.size() / rect.scale * viewport.scale;
  return {static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
}

// Corners run bottom left, bottom right, top right, top left, with y growing downwards.
Quad QuadAt(float x, float y, float w, float h) {
  return {SDL_FPoint{x, y + h}, SDL_FPoint{x + w, y + h}, SDL_FPoint{x + w, y}, SDL_FPoint{x, y}};
}

// Turns a quad (output pixels, y down) by the element's world rotation about `center`, so that
// a half turn about y mirrors a UI picture as it does a sprite.
Quad Turned(Quad quad, const Component& element, Vec2 center) {
  const Quat q = element.transform().rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value. Turns below
  // about half a degree count as none and leave the corners exactly where they were.
  if (std::abs(q.w) > 0.99999f) return quad;
  for (SDL_FPoint& p : quad) {
    // Rotations are y up and the output is y down, so y is flipped going in and again coming out.
    // Dropping the resulting z gives a flat view: after a half turn about y, a corner 10 pixels
    // right of the centre lands 10 pixels left of it.
    const Vec3 v = q * Vec3(p.x - center.x, center.y - p.y, 0);
    p = {center.x + v.x, center.y - v.y};
  }
  return quad;
}

}  // namespace

TextOutline TextOutlineOf(const Text& text, const UiRect& rect, const Viewport& viewport) {
  // The negated comparisons also turn away NaN. The test on the text's alpha keeps the division
  // below from dividing by zero.
  if (!(text.outlineWidth > 0) || !(text.outlineColor.a > 0) || !(text.color.a > 0)) return {};
  // Baked at its opacity next to the text's, which the drawing applies to both: a text fading
  // with its outline keeps one raster.
  Color ring = text.outlineColor;
  // An outline alpha of 0.25 on a text of 0.5 is baked at 0.5, and drawing at 0.5 brings it back
  // to 0.25. An outline more opaque than its text is capped at 1, so it shows at the text's alpha.
  ring.a = std::min(1.0f, ring.a / text.color.a);
  return {BakedTint(ToArgb(ToSdlColor(ring))), text.outlineWidth * rect.unit * viewport.scale};
}

// The text's own colour is drawn into its texture; only its alpha is applied when drawing.
TextStyle TextStyleOf(const Text& text, const UiRect& rect, const Viewport& viewport) {
  TextStyle style;
  // Rounded to whole pixels, so small changes of scale keep the same style: a size of 20 at a
  // total scale of 1.33 is 26.6 and becomes 27.
  style.pixelSize =
      std::clamp(std::round(text.fontSize * rect.unit * viewport.scale), 1.0f, 1024.0f);
  style.color = {text.color.r, text.color.g, text.color.b, 1};
  style.align = AlignOf(text.alignment);
  // Like the raster, the wrapping width leaves out the local scale. It is rounded down so that
  // lines stay inside the rectangle, and kept at 1 or more because 0 stands for no wrapping.
  const float width = rect.size().x / rect.scale.x * viewport.scale;
  style.maxWidth = text.wrap ? std::max(1, static_cast<int>(std::floor(width))) : 0;
  return style;
}

// The box a text keeps to (its laid-out size) and how far it may shrink into it.
TextFit TextFitOf(const Text& text, const UiRect& rect, const Viewport& viewport) {
  if (!(text.minFontSize > 0)) return {};
  const SDL_Point box = LaidOutSize(rect, viewport);
  // Scaled, rounded and clamped the same way as pixelSize in TextStyleOf, so the two sizes can be
  // compared.
  const float least = std::round(text.minFontSize * rect.unit * viewport.scale);
  return {box.x, box.y, static_cast<int>(std::clamp(least, 1.0f, 1024.0f))};
}

// Without fonts texts_ stays null. Prepare then lists no texts, which is what lets PrepareTexts
// use the pointer inside its loop.
UiPass::UiPass(Engine& engine, SDL_Renderer* renderer, TextureCache& textures, FontService* fonts)
    : engine_(engine),
      renderer_(renderer),
      textures_(textures),
      texts_(fonts ? std::make_unique<TextTextures>(renderer, *fonts) : nullptr),
      types_(engine.types()) {}

UiPass::~UiPass() = default;

// Searches the tints of the buttons visited so far in the current canvas; the first button that
// targets the image wins. White, the answer when none does, leaves the image's colour as it is.
Color UiPass::TintOf(const Image& image) const {
  for (const auto& [target, tint] : tints_) {
    if (target == &image) return tint;
  }
  return Color{1, 1, 1, 1};
}

std::optional<Placement> UiPass::PlaceImage(const Image& image, const UiRect& rect,
                                            const Viewport& viewport, const PixelRect& clip,
                                            Color tint) const {
  // An empty result means there is no picture to draw. For an image without a sprite, DrawImage
  // paints a plain colour instead.
  if (!image.sprite || !(image.fillAmount > 0)) return std::nullopt;
  const Vec2 size = rect.size();
  if (!(size.x > 0) || !(size.y > 0)) return std::nullopt;
  // Rectangles are y up, so the top left is min.x with max.y. With a 960 high screen at scale 2
  // and no offset, a top edge at 900 lands on output row 120.
  const Vec2 topLeft = viewport.ToOutput({rect.min.x, rect.max.y});
  const Vec2 drawn = size * viewport.scale;
  const Quad quad =
      Turned(QuadAt(topLeft.x, topLeft.y, drawn.x, drawn.y), image, topLeft + drawn * 0.5f);
  // The quad keeps the full rectangle and the fill travels as the crop: a fill of 0.25 gives {0,
  // 0, 0.25, 1}, and amounts above 1 count as 1.
  const float fill = std::min(image.fillAmount, 1.0f);
  const SDL_Color color = ToSdlColor(Times(image.color, tint));
  // Tested after the conversion to 8 bits, so an image too faint to show asks for no texture.
  if (color.a == 0) return std::nullopt;
  return PlacePicture(quad, {0, 0, fill, 1}, ToArgb(color), clip,
                      MaxWhole(clip, textures_.maxSide()));
}

// Writes the placed pieces to the front of `out` and returns how many there are; entries past that
// count are left over from before. The sprite is read without a check, so the image must have one.
int UiPass::PlaceSlices(const Image& image, const UiRect& rect, const Viewport& viewport,
                        const PixelRect& clip, Color tint, std::array<Placement, 9>& out) const {
  const Vec2 size = rect.size() * viewport.scale;
  const Vec2 picture = image.sprite->pixelSize;
  if (!(size.x > 0) || !(size.y > 0) || !(picture.x > 0) || !(picture.y > 0)) return 0;
  const SDL_Color color = ToSdlColor(Times(image.color, tint));
  if (color.a == 0) return 0;
  // Output pixels per picture pixel, used for the borders. Without a sliceScale the picture's
  // height is fitted to the rectangle: 64 pixels drawn 96 high give 1.5, so a 16 pixel border
  // becomes 24.
  const float scale = image.sliceScale > 0
                          ? image.sliceScale * rect.unit * rect.scale.y * viewport.scale
                          : size.y / picture.y;
  const Vec2 topLeft = viewport.ToOutput({rect.min.x, rect.max.y});
  std::array<SlicePiece, 9> pieces;
  const int n =
      SlicePieces(picture, image.slice, scale, topLeft.x, topLeft.y, size.x, size.y, pieces);
  const SDL_Point maxWhole = MaxWhole(clip, textures_.maxSide());
  // Every piece is cut from one raster of the whole picture at the borders' scale, its middle
  // stretched as it is drawn: a panel of any size costs one raster, not one per stretch.
  const auto sliced = [](float length, float border) { return border > 0 && length > 2 * border; };
  const auto natural = [&](float length, int limit) {
    return std::clamp(static_cast<int>(std::lround(length * scale)), 1, limit);
  };
  int placed = 0;
  for (int i = 0; i < n; ++i) {
    const SlicePiece& p = pieces[static_cast<std::size_t>(i)];
    auto at = PlacePicture(QuadAt(p.x, p.y, p.w, p.h), p.crop, ToArgb(color), clip, maxWhole);
    if (!at) continue;
    // Clearing the part and giving the sliced axes a size that does not depend on the piece makes
    // the pieces ask the cache for the same raster. An axis that is not sliced keeps the size
    // PlacePicture chose, up to the limit. A single piece keeps its look untouched.
    if (n > 1) {
      at->look.part = {};
      at->look.width = sliced(picture.x, image.slice.x) ? natural(picture.x, maxWhole.x)
                                                        : std::min(at->look.width, maxWhole.x);
      at->look.height = sliced(picture.y, image.slice.y) ? natural(picture.y, maxWhole.y)
                                                         : std::min(at->look.height, maxWhole.y);
    }
    out[static_cast<std::size_t>(placed++)] = *at;
  }
  return placed;
}

void UiPass::Prepare(const Viewport& viewport) {
  items_.clear();
  CollectCanvases(engine_.world(), types_, canvases_);
  const Vec2 screen = engine_.platform().screenSize;
  const PixelRect clip = ClipOf(viewport);
  for (Canvas* canvas : canvases_) {
    // Tints last for one canvas, so a button colours images of its own canvas.
    tints_.clear();
    WalkCanvas(*canvas, canvas->gameObject(), screen, types_,
               [&](GameObject&, const UiParts& parts, const UiRect& rect) {
                 // Handled before the image, so that a button targeting the image on its own
                 // object has its tint listed when TintOf looks for it.
                 if (parts.button) {
                   if (const Image* target = parts.button->target()) {
                     tints_.emplace_back(target, parts.button->currentTint());
                   }
                 }
                 if (const Image* image = parts.image; image && image->sliced()) {
                   const Color tint = TintOf(*image);
                   const int n = PlaceSlices(*image, rect, viewport, clip, tint, slices_);
                   for (int i = 0; i < n; ++i) {
                     const Placement& piece = slices_[static_cast<std::size_t>(i)];
                     // Each piece becomes an ordinary item with its own placement, so DrawImage
                     // needs no special case and slices_ is free for the next image.
                     items_.push_back({image, false, rect, tint, {}, piece});
                     textures_.Want(*image->sprite, piece.look);
                   }
                 } else if (image) {
                   const Color tint = TintOf(*image);
                   // Listed even when no placement follows, because DrawImage fills images without
                   // a sprite from the same list. The reference taken next holds only until the
                   // list grows again.
                   items_.push_back({image, false, rect, tint, {}, {}});
                   Item& item = items_.back();
                   item.placement = PlaceImage(*image, rect, viewport, clip, tint);
                   if (item.placement) textures_.Want(*image->sprite, item.placement->look);
                 }
                 // Comes after the image, so a text on the same object is drawn over it.
                 if (parts.text && texts_ && !parts.text->text.empty()) {
                   items_.push_back({parts.text, true, rect, {1, 1, 1, 1}, {}, {}});
                 }
               });
  }
}

// Tests alive() but not whether objects are active, so panels that are still hidden get their
// pictures too. The tint passed is white, which keeps a button's current state out of it.
void UiPass::Warm(const Viewport& viewport) {
  const Vec2 screen = engine_.platform().screenSize;
  const PixelRect clip = ClipOf(viewport);
  // Spans -2^28 to 2^28 on both axes, so elements outside the viewport are placed as well, and the
  // far edge still fits in an int.
  const PixelRect everywhere{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};
  // The lambda receives itself as `self` in order to recurse. Children are laid out inside the
  // rectangle just computed, so parents come first.
  const auto element = [&](const auto& self, const GameObject& object,
                           const UiRect& parent) -> void {
    if (!object.alive()) return;
    const UiParts parts = types_.PartsOf(object);
    const UiRect rect = LayoutChild(parent, parts.rect, Vec2(object.transform().localScale()));
    const SDL_Point maxWhole = MaxWhole(clip, textures_.maxSide());
    const auto warm = [&](const Placement& p) {
      // The placements were made against `everywhere`, so the limit of the real viewport has to be
      // applied here; larger pictures are not warmed.
      if (p.look.width <= maxWhole.x && p.look.height <= maxWhole.y) {
        textures_.Warm(*parts.image->sprite, p.look.width, p.look.height);
      }
    };
    if (parts.image && parts.image->sliced()) {
      std::array<Placement, 9> pieces;
      const int n =
          PlaceSlices(*parts.image, rect, viewport, everywhere, Color{1, 1, 1, 1}, pieces);
      for (int i = 0; i < n; ++i) warm(pieces[static_cast<std::size_t>(i)]);
    } else if (parts.image) {
      const auto p = PlaceImage(*parts.image, rect, viewport, everywhere, Color{1, 1, 1, 1});
      if (p) warm(*p);
    }
    for (const GameObject* child : object.children()) self(self, *child, rect);
  };
  // Searches down to the first canvas on a branch and hands its children to `element`. The return
  // ends the search there, so the subtree is not walked twice.
  const auto find = [&](const auto& self, const GameObject& object) -> void {
    if (!object.alive()) return;
    for (const auto& c : object.components()) {
      if (c->alive() && &c->type() == &types_.canvas()) {
        const UiRect rect = CanvasRect(*static_cast<const Canvas*>(c.get()), screen);
        for (const GameObject* child : object.children()) element(element, *child, rect);
        return;
      }
    }
    for (const GameObject* child : object.children()) self(self, *child);
  };
  for (const GameObject* root : engine_.world().roots()) find(find, *root);
}

namespace {

// Where the top left of a text's whole raster (full pixels, before local scales) lands.
Vec2 TextOrigin(const Text& text, const UiRect& rect, const Viewport& viewport, SDL_Point full) {
  const Vec2 box = rect.size() * viewport.scale;
  const Vec2 size = Vec2(static_cast<float>(full.x), static_cast<float>(full.y)) * rect.scale;
  const Vec2 topLeft = viewport.ToOutput({rect.min.x, rect.max.y});
  // Relies on left, centre and right being 0, 1 and 2, which become 0, 0.5 and 1 of the spare
  // width: a 120 pixel text centred in a 200 pixel box starts 40 pixels in. A text larger than its
  // box gets a negative offset and spills over.
  const float column = static_cast<float>(static_cast<int>(AlignOf(text.alignment))) * 0.5f;
  return {std::round(topLeft.x + (box.x - size.x) * column),
          std::round(topLeft.y + (box.y - size.y) * (1.0f - VerticalOf(text.alignment)))};
}

// The part of a text that can show: all of it while it is at most twice the viewport on each
// side, else the part over the viewport (on a coarse grid, so that a slow move keeps it).
PixelRect ShownPart(const Text& text, const UiRect& rect, const Viewport& viewport,
                    const PixelRect& clip, SDL_Point full, SDL_Point maxWhole) {
  if (full.x <= maxWhole.x && full.y <= maxWhole.y) return {0, 0, full.x, full.y};
  if (!(rect.scale.x > 0) || !(rect.scale.y > 0)) return {};
  const Vec2 origin = TextOrigin(text, rect, viewport, full);
  constexpr int kGrid = 256;
  // Bounds are in raster pixels, before the local scale. With the clip from 0 to 1080, an origin
  // at -1000 and a scale of 2, columns 500 to 1040 are visible and widen to 256 to 1280, so small
  // moves give the same window.
  const auto down = [](float v) { return static_cast<int>(std::floor(v / kGrid)) * kGrid; };
  const auto up = [](float v) { return static_cast<int>(std::ceil(v / kGrid)) * kGrid; };
  const int x0 = std::max(0, down((static_cast<float>(clip.x) - origin.x) / rect.scale.x));
  const int y0 = std::max(0, down((static_cast<float>(clip.y) - origin.y) / rect.scale.y));
  const int x1 =
      std::min(full.x, up((static_cast<float>(clip.x + clip.w) - origin.x) / rect.scale.x));
  const int y1 =
      std::min(full.y, up((static_cast<float>(clip.y + clip.h) - origin.y) / rect.scale.y));
  // The text lies wholly outside the viewport.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void UiPass::PrepareTexts(const Viewport& viewport) {
  if (texts_) texts_->UseLanguage(engine_.localization().language());
  const PixelRect clip = ClipOf(viewport);
  const SDL_Point maxWhole = MaxWhole(clip, textures_.maxSide());
  for (Item& item : items_) {
    if (!item.text) continue;
    const auto& text = *static_cast<const Text*>(item.component);
    // The shown part depends on the raster's full size, so it is passed as a function that
    // receives that size.
    item.drawn = texts_->Get(
        text.text, TextStyleOf(text, item.rect, viewport), TextFitOf(text, item.rect, viewport),
        TextOutlineOf(text, item.rect, viewport),
        [&](SDL_Point full) { return ShownPart(text, item.rect, viewport, clip, full, maxWhole); });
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
  const PixelRect clip = ClipOf(viewport);
  if (item.placement) {
    DrawPicture(renderer_, textures_, *item.placement,
                textures_.Find(*image.sprite, item.placement->look), clip);
    return;
  }
  // A sprite without a placement has nothing to show; only images without a sprite go on to the
  // plain fill.
  if (image.sprite || !(image.fillAmount > 0)) return;
  const float fill = std::min(image.fillAmount, 1.0f);
  const Vec2 size = item.rect.size();
  if (!(size.x > 0) || !(size.y > 0)) return;
  const SDL_Color color = ToSdlColor(Times(image.color, item.tint));
  if (color.a == 0) return;
  const Vec2 topLeft = viewport.ToOutput({item.rect.min.x, item.rect.max.y});
  const Vec2 drawn = size * viewport.scale;
  // The fill narrows the quad from the left, 50 of 200 pixels at 0.25, but it turns about the
  // centre of the full rectangle, so a rotated bar stays in place as it fills.
  const Quad quad =
      Turned(QuadAt(topLeft.x, topLeft.y, drawn.x * fill, drawn.y), image, topLeft + drawn * 0.5f);
  FillQuad(renderer_, textures_, quad, color, clip, rows_);
}

void UiPass::DrawText(const Item& item, const Viewport& viewport) {
  const auto& text = *static_cast<const Text*>(item.component);
  const TextTextures::Drawn& drawn = item.drawn;
  if (!drawn.texture || text.color.a <= 0) return;
  const Vec2 origin = TextOrigin(text, item.rect, viewport, drawn.full);
  const Vec2 scale = item.rect.scale;
  // `window` is the part of the raster held in the texture. Its offset is stretched like the
  // letters: column 256 at scale 2 starts 512 pixels right of the origin.
  const SDL_FRect dst{origin.x + static_cast<float>(drawn.window.x) * scale.x,
                      origin.y + static_cast<float>(drawn.window.y) * scale.y,
                      static_cast<float>(drawn.window.w) * scale.x,
                      static_cast<float>(drawn.window.h) * scale.y};
  const PixelRect clip = ClipOf(viewport);
  // The outline is drawn with the text, fading with it.
  const float m = static_cast<float>(drawn.margin);
  // The texture has a margin around the window on all sides. A margin of 3 at scale 2 moves the
  // corner out by 6 pixels and adds 12 to the width and height.
  const SDL_FRect at{dst.x - m * scale.x, dst.y - m * scale.y, dst.w + 2 * m * scale.x,
                     dst.h + 2 * m * scale.y};
  // SDL keeps these settings on the texture between draws, so both are set before the copy. The
  // colour is already in the texture and white leaves it unchanged.
  SDL_SetTextureColorMod(drawn.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(drawn.texture, ToSdlColor(text.color).a);
  CopyClipped(renderer_, drawn.texture, drawn.window.w + 2 * drawn.margin,
              drawn.window.h + 2 * drawn.margin, at, clip);
}

}  // namespace gm
