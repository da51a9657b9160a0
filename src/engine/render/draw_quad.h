#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/svg_raster.h"
#include "engine/render/texture_cache.h"
#include "engine/render/viewport.h"

namespace gm {

SDL_Color ToSdlColor(const Color& c);

// A quad in output pixels: a picture's bottom left, bottom right, top right and top left
// corners as drawn (mirrors and turns applied).
using Quad = std::array<SDL_FPoint, 4>;

// Where a picture lands this frame and the raster that draws it. Everything is clipped to
// `clip` (the viewport): nothing outside it is drawn, and a picture far larger than it is
// rasterised only where it shows.
struct Placement {
  // Upright (axis-aligned, mirrored or not): drawn by copies. Otherwise by triangles.
  bool upright = false;
  PixelRect rect;    // upright: the whole picture in the output (mirrors applied)
  PixelRect shown;   // upright: the part drawn (crop and clip applied)
  Quad corners{};    // the whole picture's corners
  PictureArea crop;  // the part of the picture drawn (a fill amount), unmirrored
  // The raster it needs: upright, a raster of another size than `rect` is stretched over it.
  PictureLook look;
};

// Nothing when the picture is degenerate, under a pixel in size, clear, or entirely outside
// `clip`. The look's tint is the baked one (BakedTint).
// A picture wider or taller than `maxWhole` is rasterised only where it shows.
std::optional<Placement> PlacePicture(const Quad& corners, const PictureArea& crop, Argb tint,
                                      const PixelRect& clip, SDL_Point maxWhole);

// The largest picture rasterised whole: twice the viewport on each side, within what the
// renderer takes.
SDL_Point MaxWhole(const PixelRect& clip, int maxSide);

// Draws a placed picture with the texture found for its look (its own, or a stand-in).
void DrawPicture(SDL_Renderer* renderer, TextureCache& textures, const Placement& placement,
                 const PictureTexture& found, const PixelRect& clip);

// A turned (or differently mirrored) picture drawn by SDL's triangles.
void DrawByTriangles(SDL_Renderer* renderer, const Placement& placement,
                     const PictureTexture& found, const PixelRect& clip);
// The same, turned here into a scratch texture the size of its bounds, each output pixel taking
// the texel under its centre as SDL's triangles do, then copied. False, with nothing drawn,
// when the texture's pixels cannot be read (a GPU renderer's).
bool DrawTurned(SDL_Renderer* renderer, TextureCache& textures, const Placement& placement,
                const PictureTexture& found, const PixelRect& clip);

// The rectangle that drawing the picture covers with opaque pixels, when it covers `shown`
// entirely with them.
std::optional<PixelRect> OpaqueCover(const Placement& placement, const PictureTexture& found);

// Copies the part of a texture (tw x th pixels) that falls inside `visible` when the whole
// texture is placed over `dst`; placed at its own size it is copied pixel for pixel.
void CopyClipped(SDL_Renderer* renderer, SDL_Texture* texture, int tw, int th, const SDL_FRect& dst,
                 const PixelRect& visible);

// A flat-coloured quad (corners in order around it), clipped. Thin and turned shapes are
// filled row by row; a large translucent rectangle is copied from a solid texture.
void FillQuad(SDL_Renderer* renderer, TextureCache& textures, const Quad& corners, SDL_Color color,
              const PixelRect& clip, std::vector<SDL_Rect>& rows);

PixelRect Intersect(const PixelRect& a, const PixelRect& b);

// The viewport in whole output pixels.
PixelRect ClipOf(const Viewport& viewport);

}  // namespace gm
