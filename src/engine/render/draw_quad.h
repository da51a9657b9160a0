#pragma once

#include <SDL.h>

#include <array>

#include "engine/base/math.h"

namespace gm {

SDL_Color ToSdlColor(const Color& c);

// Tags a texture with no transparent pixel: drawn untinted it is copied without blending,
// which the software renderer does several times faster.
void MarkOpaque(SDL_Texture* texture);

// A texture's region `uv` (0..1, top left origin) onto a quad given in output pixels by the
// picture's bottom left, bottom right, top right and top left corners. Upright unmirrored
// quads take the plain copy path, every other shape a pair of textured triangles.
void DrawTexturedQuad(SDL_Renderer* renderer, SDL_Texture* texture,
                      const std::array<SDL_FPoint, 4>& corners, const SDL_FRect& uv,
                      SDL_Color tint);

// A flat-coloured quad, corners in order around it.
void DrawColorQuad(SDL_Renderer* renderer, const std::array<SDL_FPoint, 4>& corners,
                   SDL_Color color);

}  // namespace gm
