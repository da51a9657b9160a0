#include "engine/render/draw_quad.h"

#include <algorithm>
#include <cmath>

namespace gm {

namespace {

// Parts of pictures far larger than the screen are rasterised on this grid, so that a picture
// moving a little keeps its raster.
constexpr int kPartGrid = 256;
// Translucent rectangles at least this large are copied from a solid texture.
constexpr int kSolidArea = 128 * 128;
// The rows of a solid strip.
constexpr int kSolidRows = 64;

// A hundredth of a pixel of tolerance, so that float noise left by transforms does not make an
// upright quad count as turned.
bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// Clamped before scaling, so that values outside 0..1 cannot wrap in the byte; 0.5 gives 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Halves go away from zero: 2.5 gives 3, -2.5 gives -3.
int Round(float v) { return static_cast<int>(std::lround(v)); }

// A position with its picture coordinates, kept together so that a cut interpolates both alike.
struct Vertex {
  float x, y, u, v;
};

// Cuts a convex polygon to the side of an edge where keep(vertex) >= 0.
template <class Keep>
void CutBy(std::vector<Vertex>& poly, std::vector<Vertex>& out, Keep keep) {
  out.clear();
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex& a = poly[i];
    const Vertex& b = poly[(i + 1) % n];
    const float ka = keep(a);
    const float kb = keep(b);
    // Corners inside, or exactly on the edge, are kept in order, with a new vertex wherever a side
    // crosses. The result is again a convex ring with the same winding, or empty.
    if (ka >= 0) out.push_back(a);
    if ((ka >= 0) != (kb >= 0)) {
      // How far from a to b the edge lies: ka = 3 and kb = -1 give 0.75. One value is negative and
      // the other is not, so the divisor is never 0.
      const float t = ka / (ka - kb);
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
                     a.v + (b.v - a.v) * t});
    }
  }
  // The result goes back into poly, and its old storage serves the next cut.
  poly.swap(out);
}

void ClipPolygon(std::vector<Vertex>& poly, const PixelRect& clip) {
  static thread_local std::vector<Vertex> scratch;
  const float x0 = static_cast<float>(clip.x);
  const float y0 = static_cast<float>(clip.y);
  const float x1 = static_cast<float>(clip.x + clip.w);
  const float y1 = static_cast<float>(clip.y + clip.h);
  // Each cut works on what the one before left, so a quad grows to at most eight vertices.
  CutBy(poly, scratch, [x0](const Vertex& p) { return p.x - x0; });
  CutBy(poly, scratch, [x1](const Vertex& p) { return x1 - p.x; });
  CutBy(poly, scratch, [y0](const Vertex& p) { return p.y - y0; });
  CutBy(poly, scratch, [y1](const Vertex& p) { return y1 - p.y; });
}

// The crop of a picture as a polygon in output pixels, with picture coordinates (0..1 from the
// top left, unmirrored): the corners map the picture affinely.
std::vector<Vertex>& CropPolygon(const Quad& c, const PictureArea& crop) {
  // One buffer per thread, handed out by reference: the next call on the thread overwrites it, so
  // a caller must be done with one polygon before asking for another.
  static thread_local std::vector<Vertex> poly;
  const auto at = [&c](float u, float v) {
    // Corner 3 is the picture's top left, 2 its top right and 0 its bottom left. Corner 1 follows
    // from these in a parallelogram and is not read.
    return Vertex{c[3].x + u * (c[2].x - c[3].x) + v * (c[0].x - c[3].x),
                  c[3].y + u * (c[2].y - c[3].y) + v * (c[0].y - c[3].y), u, v};
  };
  poly = {at(crop.x, crop.y), at(crop.x + crop.w, crop.y), at(crop.x + crop.w, crop.y + crop.h),
          at(crop.x, crop.y + crop.h)};
  return poly;
}

// A region of a w x h picture grown to the grid and kept inside the picture.
PixelRect Snapped(int x0, int y0, int x1, int y1, int w, int h) {
  // 300 goes down to 256 and up to 512. Integer division rounds towards zero, so down needs the
  // negative values removed first.
  const auto down = [](int v) { return v / kPartGrid * kPartGrid; };
  const auto up = [](int v) { return (v + kPartGrid - 1) / kPartGrid * kPartGrid; };
  x0 = std::clamp(down(std::max(x0, 0)), 0, w);
  y0 = std::clamp(down(std::max(y0, 0)), 0, h);
  // The far side may stop off the grid at the picture's edge: in a picture 600 wide, 550 goes up
  // to 768 and is held to 600.
  x1 = std::clamp(up(x1), 0, w);
  y1 = std::clamp(up(y1), 0, h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

bool AxisAligned(const Quad& c) {
  // The first group covers no turn or a half turn, the second a quarter turn either way; mirrored
  // quads pass too.
  return (Near(c[0].y, c[1].y) && Near(c[2].y, c[3].y) && Near(c[0].x, c[3].x) &&
          Near(c[1].x, c[2].x)) ||
         (Near(c[0].x, c[1].x) && Near(c[2].x, c[3].x) && Near(c[0].y, c[3].y) &&
          Near(c[1].y, c[2].y));
}

}  // namespace

SDL_Color ToSdlColor(const Color& c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w);
  const int y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that merely touch share no pixel and give an empty result.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect ClipOf(const Viewport& v) {
  return {Round(v.origin.x), Round(v.origin.y), Round(v.size.x), Round(v.size.y)};
}

SDL_Point MaxWhole(const PixelRect& clip, int maxSide) {
  // Up to twice the clip on each axis a picture may be rasterised whole, within maxSide. A clip
  // 1080 wide with a maxSide of 4096 allows 2160.
  return {std::min(maxSide, std::max(1, 2 * clip.w)), std::min(maxSide, std::max(1, 2 * clip.h))};
}

std::optional<Placement> PlacePicture(const Quad& c, const PictureArea& crop, Argb tint,
                                      const PixelRect& clip, SDL_Point maxWhole) {
  // The negated form turns away NaN along with zero and negative sizes.
  if (!(crop.w > 0) || !(crop.h > 0)) return std::nullopt;
  Placement p;
  p.corners = c;
  p.crop = crop;
  p.look.tint = BakedTint(tint);
  // Alpha is the top byte. It is tested after BakedTint, on the value the look will carry.
  if ((p.look.tint >> 24) == 0) return std::nullopt;
  // Quarter turns are left out on purpose of the test: a plain copy cannot turn a texture, so they
  // take the polygon path below.
  p.upright =
      Near(c[0].y, c[1].y) && Near(c[2].y, c[3].y) && Near(c[0].x, c[3].x) && Near(c[1].x, c[2].x);
  if (p.upright) {
    const float x0 = std::min(c[0].x, c[1].x);
    const float x1 = std::max(c[0].x, c[1].x);
    const float y0 = std::min(c[0].y, c[3].y);
    const float y1 = std::max(c[0].y, c[3].y);
    // The length is rounded, not the two ends, so the size does not change as a picture moves.
    // From 10.4 to 20.6 is 10 wide, and so is 10.9 to 21.1; rounded ends would give 11 and then
    // 10, asking for another raster.
    const int w = Round(x1 - x0);
    const int h = Round(y1 - y0);
    if (w < 1 || h < 1) return std::nullopt;
    p.look.width = w;
    p.look.height = h;
    p.look.flipX = c[1].x < c[0].x;
    // With y downwards, an unmirrored picture has corner 3 above corner 0.
    p.look.flipY = c[3].y > c[0].y;
    p.rect = {Round(x0), Round(y0), w, h};
    // The crop in drawn coordinates: a mirror mirrors it too.
    const float cx = p.look.flipX ? 1 - (crop.x + crop.w) : crop.x;
    const float cy = p.look.flipY ? 1 - (crop.y + crop.h) : crop.y;
    // Here the ends are rounded, so neighbouring crops meet without gap or overlap: halves of a
    // picture 101 wide split at 51 for both.
    const int rx0 = p.rect.x + Round(cx * static_cast<float>(w));
    const int ry0 = p.rect.y + Round(cy * static_cast<float>(h));
    const int rx1 = p.rect.x + Round((cx + crop.w) * static_cast<float>(w));
    const int ry1 = p.rect.y + Round((cy + crop.h) * static_cast<float>(h));
    p.shown = Intersect({rx0, ry0, rx1 - rx0, ry1 - ry0}, clip);
    if (p.shown.empty()) return std::nullopt;
    // Only an oversized picture gets a part, measured from the drawn picture's top left. If
    // columns 700 to 1780 of a 3000 wide picture show, the part runs from 512 to 1792 and stays
    // the same through small moves.
    if (w > maxWhole.x || h > maxWhole.y) {
      p.look.part =
          Snapped(p.shown.x - p.rect.x, p.shown.y - p.rect.y, p.shown.x + p.shown.w - p.rect.x,
                  p.shown.y + p.shown.h - p.rect.y, w, h);
    }
    return p;
  }
  // Side lengths do not depend on the angle, so a spinning picture keeps its size apart from
  // rounding.
  const int w = Round(std::hypot(c[1].x - c[0].x, c[1].y - c[0].y));
  const int h = Round(std::hypot(c[3].x - c[0].x, c[3].y - c[0].y));
  if (w < 1 || h < 1) return std::nullopt;
  std::vector<Vertex>& poly = CropPolygon(c, crop);
  ClipPolygon(poly, clip);
  // Fewer than three vertices enclose no area, so nothing of the crop is within the clip.
  if (poly.size() < 3) return std::nullopt;
  p.look.width = w;
  p.look.height = h;
  if (w > maxWhole.x || h > maxWhole.y) {
    // The bounds start inside out, so the first vertex sets them all. They become the range of the
    // picture that is visible after clipping.
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (const Vertex& v : poly) {
      u0 = std::min(u0, v.u);
      u1 = std::max(u1, v.u);
      v0 = std::min(v0, v.v);
      v1 = std::max(v1, v.v);
    }
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // Floor and ceil round outwards, so pixels partly touched at the border belong to the part.
    p.look.part =
        Snapped(static_cast<int>(std::floor(u0 * fw)), static_cast<int>(std::floor(v0 * fh)),
                static_cast<int>(std::ceil(u1 * fw)), static_cast<int>(std::ceil(v1 * fh)), w, h);
    if (p.look.part.empty()) return std::nullopt;
  }
  return p;
}

namespace {

bool SameMirrors(const PictureLook& a, const PictureLook& b) {
  return a.flipX == b.flipX && a.flipY == b.flipY;
}

// What modulates a texture to show the wanted look: nothing for its own look, only the opacity
// for a look of the wanted colour kept opaque, the wanted tint for an untinted stand-in.
Argb Modulation(const PictureLook& have, const PictureLook& want) {
  if (have.tint == want.tint) return kWhite;
  if (have.tint == (want.tint | kOpaque)) return (kWhite & ~kOpaque) | (want.tint & kOpaque);
  return want.tint;
}

// Where the whole texture lands when an upright picture is drawn with it: over the picture's
// rectangle, at its own size when that is within a pixel of it.
SDL_FRect UprightTarget(const Placement& p, const PictureLook& have) {
  const float x = static_cast<float>(p.rect.x);
  const float y = static_cast<float>(p.rect.y);
  if (!have.whole()) {
    return {x + static_cast<float>(have.part.x), y + static_cast<float>(have.part.y),
            static_cast<float>(have.part.w), static_cast<float>(have.part.h)};
  }
  if (std::abs(have.width - p.rect.w) <= 1 && std::abs(have.height - p.rect.h) <= 1) {
    return {x + static_cast<float>((p.rect.w - have.width) / 2),
            y + static_cast<float>((p.rect.h - have.height) / 2), static_cast<float>(have.width),
            static_cast<float>(have.height)};
  }
  return {x, y, static_cast<float>(p.rect.w), static_cast<float>(p.rect.h)};
}

}  // namespace

void DrawByTriangles(SDL_Renderer* renderer, const Placement& p, const PictureTexture& found,
                     const PixelRect& clip) {
  std::vector<Vertex>& poly = CropPolygon(p.corners, p.crop);
  ClipPolygon(poly, clip);
  const std::size_t n = poly.size();
  if (n < 3) return;
  const PictureLook& have = found.look;
  const SDL_Color color = FromArgb(Modulation(have, p.look));
  static thread_local std::vector<SDL_Vertex> vertices;
  static thread_local std::vector<int> indices;
  vertices.clear();
  indices.clear();
  SDL_FPoint mid{0, 0};
  SDL_FPoint midUv{0, 0};
  for (const Vertex& v : poly) {
    float u = have.flipX ? 1 - v.u : v.u;
    float t = have.flipY ? 1 - v.v : v.v;
    if (!have.whole()) {
      u = (u * static_cast<float>(have.width) - static_cast<float>(have.part.x)) /
          static_cast<float>(have.part.w);
      t = (t * static_cast<float>(have.height) - static_cast<float>(have.part.y)) /
          static_cast<float>(have.part.h);
    }
    vertices.push_back({{v.x, v.y}, color, {u, t}});
    mid.x += v.x;
    mid.y += v.y;
    midUv.x += u;
    midUv.y += t;
  }
  const float k = 1.0f / static_cast<float>(n);
  // A fan round the middle: SDL's software renderer turns two triangles that make an upright
  // rectangle into a plain copy, which would lose a quarter turn of the texture.
  vertices.push_back({{mid.x * k, mid.y * k}, color, {midUv.x * k, midUv.y * k}});
  for (std::size_t i = 0; i < n; ++i) {
    indices.push_back(static_cast<int>(i));
    indices.push_back(static_cast<int>((i + 1) % n));
    indices.push_back(static_cast<int>(n));
  }
  SDL_SetTextureColorMod(found.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(found.texture, 255);
  SDL_SetTextureBlendMode(found.texture, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, found.texture, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

namespace {

// Locks a texture for the span of a scope; ok() is false when its pixels cannot be reached.
class Locked {
 public:
  Locked(SDL_Texture* texture, const SDL_Rect* area) : texture_(texture) {
    if (SDL_LockTexture(texture, area, &pixels_, &pitch_) != 0) pixels_ = nullptr;
  }
  ~Locked() {
    if (pixels_) SDL_UnlockTexture(texture_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  bool ok() const { return pixels_ != nullptr; }
  std::uint32_t* row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(pixels_) +
                                            static_cast<std::ptrdiff_t>(y) * pitch_);
  }

 private:
  SDL_Texture* texture_;
  void* pixels_ = nullptr;
  int pitch_ = 0;
};

// Narrows [from, to) to the pixels x whose centres x + 0.5 put start + step * (x - x0) in
// [lo, hi).
void Within(double start, double step, double lo, double hi, int x0, int& from, int& to) {
  if (std::fabs(step) < 1e-12) {
    if (!(start >= lo && start < hi)) from = to = x0;
    return;
  }
  double a = (lo - start) / step;
  double b = (hi - start) / step;
  if (a > b) std::swap(a, b);
  from = std::max(from, x0 + static_cast<int>(std::ceil(a)));
  to = std::min(to, x0 + static_cast<int>(std::ceil(b)));
}

}  // namespace

bool DrawTurned(SDL_Renderer* renderer, TextureCache& textures, const Placement& p,
                const PictureTexture& found, const PixelRect& clip) {
  int tw = 0;
  int th = 0;
  Uint32 format = 0;
  if (SDL_QueryTexture(found.texture, &format, nullptr, &tw, &th) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888) {
    return false;
  }
  // The drawn crop's bounds, in whole pixels inside the clip.
  std::vector<Vertex>& poly = CropPolygon(p.corners, p.crop);
  ClipPolygon(poly, clip);
  if (poly.size() < 3) return true;
  float minX = poly[0].x, maxX = poly[0].x, minY = poly[0].y, maxY = poly[0].y;
  for (const Vertex& v : poly) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  const PixelRect box =
      Intersect({static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                 static_cast<int>(std::ceil(maxX)) - static_cast<int>(std::floor(minX)),
                 static_cast<int>(std::ceil(maxY)) - static_cast<int>(std::floor(minY))},
                clip);
  if (box.empty()) return true;
  SDL_Texture* scratch = textures.Scratch(box.w, box.h);
  if (!scratch) return false;
  const Locked source(found.texture, nullptr);
  if (!source.ok()) return false;
  const SDL_Rect area{0, 0, box.w, box.h};
  const Locked out(scratch, &area);
  if (!out.ok()) return false;

  // The picture's coordinates (0..1 from its top left, unmirrored) at an output point:
  // d = point - topLeft = u * across + v * down.
  const Quad& c = p.corners;
  const double ax = c[2].x - c[3].x, ay = c[2].y - c[3].y;  // across
  const double dx = c[0].x - c[3].x, dy = c[0].y - c[3].y;  // down
  const double det = ax * dy - ay * dx;
  if (std::fabs(det) < 1e-9) return true;
  const double duX = dy / det, dvX = -ay / det;  // per output pixel to the right
  const double duY = -dx / det, dvY = ax / det;  // per output pixel down
  // Texel coordinates from picture coordinates: mirrors of the texture, and its part.
  const PictureLook& have = found.look;
  const double sx = (have.flipX ? -1.0 : 1.0) * (have.whole() ? tw : have.width);
  const double ox =
      (have.flipX ? (have.whole() ? tw : have.width) : 0.0) - (have.whole() ? 0.0 : have.part.x);
  const double sy = (have.flipY ? -1.0 : 1.0) * (have.whole() ? th : have.height);
  const double oy =
      (have.flipY ? (have.whole() ? th : have.height) : 0.0) - (have.whole() ? 0.0 : have.part.y);
  const Argb mod = Modulation(have, p.look);
  const std::uint32_t ma = mod >> 24, mr = (mod >> 16) & 0xFF, mg = (mod >> 8) & 0xFF,
                      mb = mod & 0xFF;
  const double u0 = p.crop.x, u1 = p.crop.x + p.crop.w;
  const double v0 = p.crop.y, v1 = p.crop.y + p.crop.h;
  for (int y = 0; y < box.h; ++y) {
    std::uint32_t* row = out.row(y);
    const double py = box.y + y + 0.5 - c[3].y;
    const double px = box.x + 0.5 - c[3].x;
    const double u = px * duX + py * duY;
    const double v = px * dvX + py * dvY;
    int from = box.x;
    int to = box.x + box.w;
    Within(u, duX, u0, u1, box.x, from, to);
    Within(v, dvX, v0, v1, box.x, from, to);
    from = std::clamp(from, box.x, box.x + box.w);
    to = std::clamp(to, from, box.x + box.w);
    std::fill(row, row + (from - box.x), 0u);
    std::fill(row + (to - box.x), row + box.w, 0u);
    for (int x = from; x < to; ++x) {
      const double i = x - box.x;
      const int tx = std::clamp(static_cast<int>((u + i * duX) * sx + ox), 0, tw - 1);
      const int ty = std::clamp(static_cast<int>((v + i * dvX) * sy + oy), 0, th - 1);
      std::uint32_t texel = source.row(ty)[tx];
      if (mod != kWhite) {
        texel = (texel >> 24) * ma / 255 << 24 | ((texel >> 16) & 0xFF) * mr / 255 << 16 |
                ((texel >> 8) & 0xFF) * mg / 255 << 8 | (texel & 0xFF) * mb / 255;
      }
      row[x - box.x] = texel;
    }
  }
  const SDL_Rect to{box.x, box.y, box.w, box.h};
  SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(renderer, scratch, &area, &to);
  return true;
}

void DrawPicture(SDL_Renderer* renderer, TextureCache& textures, const Placement& p,
                 const PictureTexture& found, const PixelRect& clip) {
  if (!found.texture) return;
  const PictureLook& have = found.look;
  if (!p.upright || !SameMirrors(have, p.look)) {
    // A texture whose pixels can be read (a software renderer's) is turned here, far faster
    // than SDL's triangles; a GPU renderer's triangles are cheap.
    if (!DrawTurned(renderer, textures, p, found, clip)) DrawByTriangles(renderer, p, found, clip);
    return;
  }
  const SDL_Color mod = FromArgb(Modulation(have, p.look));
  SDL_SetTextureColorMod(found.texture, mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(found.texture, mod.a);
  SDL_SetTextureBlendMode(found.texture,
                          found.opaque && mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const int tw = have.whole() ? have.width : have.part.w;
  const int th = have.whole() ? have.height : have.part.h;
  CopyClipped(renderer, found.texture, tw, th, UprightTarget(p, have), p.shown);
}

std::optional<PixelRect> OpaqueCover(const Placement& p, const PictureTexture& found) {
  // Each condition matters: the texture must be opaque, the modulation must leave alpha at 255,
  // and DrawPicture must take its copying path, whose target is worked out below. A coloured tint
  // does no harm.
  if (!found.texture || !found.opaque || !p.upright || !SameMirrors(found.look, p.look) ||
      (Modulation(found.look, p.look) >> 24) != 255) {
    return std::nullopt;
  }
  const SDL_FRect t = UprightTarget(p, found.look);
  // Rounded inwards so that a partly covered pixel is not claimed: 10.2 to 20.7 would give 11 to
  // 20.
  const PixelRect target{static_cast<int>(std::ceil(t.x)), static_cast<int>(std::ceil(t.y)),
                         static_cast<int>(std::floor(t.x + t.w) - std::ceil(t.x)),
                         static_cast<int>(std::floor(t.y + t.h) - std::ceil(t.y))};
  const PixelRect covered = Intersect(p.shown, target);
  if (covered.empty()) return std::nullopt;
  return covered;
}

void CopyClipped(SDL_Renderer* renderer, SDL_Texture* texture, int tw, int th, const SDL_FRect& dst,
                 const PixelRect& visible) {
  if (tw <= 0 || th <= 0 || !(dst.w > 0) || !(dst.h > 0)) return;
  if (std::fabs(dst.w - static_cast<float>(tw)) < 0.5f &&
      std::fabs(dst.h - static_cast<float>(th)) < 0.5f) {
    const int ox = Round(dst.x);
    const int oy = Round(dst.y);
    const PixelRect r = Intersect(visible, {ox, oy, tw, th});
    if (r.empty()) return;
    const SDL_Rect src{r.x - ox, r.y - oy, r.w, r.h};
    const SDL_Rect to{r.x, r.y, r.w, r.h};
    SDL_RenderCopy(renderer, texture, &src, &to);
    return;
  }
  // Stretched: the source pixels under the visible part, and exactly where they land.
  const float vx0 = std::max(static_cast<float>(visible.x), dst.x);
  const float vy0 = std::max(static_cast<float>(visible.y), dst.y);
  const float vx1 = std::min(static_cast<float>(visible.x + visible.w), dst.x + dst.w);
  const float vy1 = std::min(static_cast<float>(visible.y + visible.h), dst.y + dst.h);
  if (!(vx1 > vx0) || !(vy1 > vy0)) return;
  const float sx = static_cast<float>(tw) / dst.w;
  const float sy = static_cast<float>(th) / dst.h;
  const int u0 = std::clamp(static_cast<int>(std::floor((vx0 - dst.x) * sx)), 0, tw);
  const int v0 = std::clamp(static_cast<int>(std::floor((vy0 - dst.y) * sy)), 0, th);
  const int u1 = std::clamp(static_cast<int>(std::ceil((vx1 - dst.x) * sx)), 0, tw);
  const int v1 = std::clamp(static_cast<int>(std::ceil((vy1 - dst.y) * sy)), 0, th);
  if (u1 <= u0 || v1 <= v0) return;
  const SDL_Rect src{u0, v0, u1 - u0, v1 - v0};
  // The whole texels reach past the visible part; drawn to whole pixels that cover them and
  // clipped to it, the copy neither leaves a row out nor spills into its neighbours (pieces
  // of a framed panel meet there).
  const int x0 = static_cast<int>(std::floor(dst.x + static_cast<float>(u0) / sx));
  const int y0 = static_cast<int>(std::floor(dst.y + static_cast<float>(v0) / sy));
  const int x1 = static_cast<int>(std::ceil(dst.x + static_cast<float>(u1) / sx));
  const int y1 = static_cast<int>(std::ceil(dst.y + static_cast<float>(v1) / sy));
  const SDL_Rect to{x0, y0, x1 - x0, y1 - y0};
  SDL_Rect outer{0, 0, 0, 0};
  const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  if (clipped) SDL_RenderGetClipRect(renderer, &outer);
  const SDL_Rect only{visible.x, visible.y, visible.w, visible.h};
  // Mostly the copy lies inside both clips already: changing the clip would cut nothing and
  // cost two state changes per copy.
  if (Contains(only, to) && (!clipped || Contains(outer, to))) {
    SDL_RenderCopy(renderer, texture, &src, &to);
    return;
  }
  SDL_RenderSetClipRect(renderer, &only);
  SDL_RenderCopy(renderer, texture, &src, &to);
  SDL_RenderSetClipRect(renderer, clipped ? &outer : nullptr);
}

void FillQuad(SDL_Renderer* renderer, TextureCache& textures, const Quad& c, SDL_Color color,
              const PixelRect& clip, std::vector<SDL_Rect>& rows) {
  if (color.a == 0) return;
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const SDL_FPoint& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const bool opaque = color.a == 255;
  SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
  if (AxisAligned(c)) {
    const PixelRect r =
        Intersect({Round(x0), Round(y0), Round(x1) - Round(x0), Round(y1) - Round(y0)}, clip);
    if (r.empty()) return;
    if (!opaque && r.w * r.h >= kSolidArea) {
      // One solid strip per colour, the viewport's width: any rectangle copies from it, band
      // by band.
      if (SDL_Texture* solid = textures.Solid(clip.w, kSolidRows, ToArgb(color))) {
        for (int y = r.y; y < r.y + r.h; y += kSolidRows) {
          const int rows = std::min(kSolidRows, r.y + r.h - y);
          const SDL_Rect src{0, 0, r.w, rows};
          const SDL_Rect to{r.x, y, r.w, rows};
          SDL_RenderCopy(renderer, solid, &src, &to);
        }
        return;
      }
    }
    const SDL_Rect to{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(renderer, &to);
    return;
  }
  // Row by row: the pixels whose centres lie inside the quad.
  rows.clear();
  const int top = std::max(clip.y, static_cast<int>(std::ceil(y0 - 0.5f)));
  const int bottom = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(y1 - 0.5f)) - 1);
  for (int y = top; y <= bottom; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    float left = x1 + 1;
    float right = x0 - 1;
    for (int i = 0; i < 4; ++i) {
      const SDL_FPoint& a = c[i];
      const SDL_FPoint& b = c[(i + 1) % 4];
      if ((a.y <= yc) == (b.y <= yc)) continue;
      const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    const int from = std::max(clip.x, static_cast<int>(std::ceil(left - 0.5f)));
    const int to = std::min(clip.x + clip.w, static_cast<int>(std::ceil(right - 0.5f)));
    if (to <= from) continue;
    if (!rows.empty() && rows.back().x == from && rows.back().w == to - from &&
        rows.back().y + rows.back().h == y) {
      ++rows.back().h;
    } else {
      rows.push_back({from, y, to - from, 1});
    }
  }
  if (!rows.empty()) SDL_RenderFillRects(renderer, rows.data(), static_cast<int>(rows.size()));
}

}  // namespace gm
