#include "engine/render/draw_quad.h"

#include <algorithm>
#include <cmath>

namespace gm {

namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr int kFanIndices[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};

char kOpaqueTag;

bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

void MarkOpaque(SDL_Texture* texture) { SDL_SetTextureUserData(texture, &kOpaqueTag); }

SDL_Color ToSdlColor(const Color& c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

void DrawTexturedQuad(SDL_Renderer* renderer, SDL_Texture* texture,
                      const std::array<SDL_FPoint, 4>& c, const SDL_FRect& uv, SDL_Color tint) {
  const bool upright = Near(c[0].y, c[1].y) && Near(c[2].y, c[3].y) && Near(c[0].x, c[3].x) &&
                       Near(c[1].x, c[2].x) && c[1].x > c[0].x && c[3].y < c[0].y;
  if (upright) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * static_cast<float>(w))),
                       static_cast<int>(std::lround(uv.y * static_cast<float>(h))),
                       static_cast<int>(std::lround(uv.w * static_cast<float>(w))),
                       static_cast<int>(std::lround(uv.h * static_cast<float>(h)))};
    if (src.w <= 0 || src.h <= 0) return;
    SDL_FRect dst{c[3].x, c[3].y, c[1].x - c[0].x, c[0].y - c[3].y};
    // A picture rasterised at its drawn size is copied pixel for pixel: the software
    // renderer's stretch path is several times slower and would only blur it.
    if (std::fabs(dst.w - static_cast<float>(src.w)) < 1 &&
        std::fabs(dst.h - static_cast<float>(src.h)) < 1) {
      dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(src.w),
             static_cast<float>(src.h)};
    }
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const bool opaque = tint.a == 255 && SDL_GetTextureUserData(texture) == &kOpaqueTag;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer, texture, &src, &dst);
    return;
  }
  // Triangles take their tint from the vertices alone.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const float u0 = uv.x;
  const float u1 = uv.x + uv.w;
  const float v0 = uv.y;
  const float v1 = uv.y + uv.h;
  // Four triangles round the centre: SDL's software renderer turns pairs of triangles that
  // make an upright rectangle into a plain copy, which loses a quarter turn of the texture.
  const SDL_FPoint mid{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  const SDL_Vertex vertices[5] = {{c[0], tint, {u0, v1}},
                                  {c[1], tint, {u1, v1}},
                                  {c[2], tint, {u1, v0}},
                                  {c[3], tint, {u0, v0}},
                                  {mid, tint, {(u0 + u1) * 0.5f, (v0 + v1) * 0.5f}}};
  SDL_RenderGeometry(renderer, texture, vertices, 5, kFanIndices, 12);
}

void DrawColorQuad(SDL_Renderer* renderer, const std::array<SDL_FPoint, 4>& c, SDL_Color color) {
  const SDL_Vertex vertices[4] = {
      {c[0], color, {0, 0}}, {c[1], color, {0, 0}}, {c[2], color, {0, 0}}, {c[3], color, {0, 0}}};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, nullptr, vertices, 4, kQuadIndices, 6);
}

}  // namespace gm
