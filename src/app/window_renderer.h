#pragma once

#include <SDL.h>

namespace gm {

// The renderer for the game's window. Where the only GL is a software rasteriser (no GPU
// device, e.g. under Xvfb), SDL's own software renderer draws into the window's surface: it
// draws the game's pictures as fast and does not bring in the GL rasteriser's tens of
// megabytes. A renderer named in SDL_RENDER_DRIVER is taken as asked. Null when SDL has none
// (SDL_GetError says why).
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

// Whether GL on this machine can only be a software rasteriser: no GPU device to render on,
// or LIBGL_ALWAYS_SOFTWARE set.
bool OnlySoftwareGl();

}  // namespace gm
