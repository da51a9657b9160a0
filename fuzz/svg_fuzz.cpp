// Pictures from hostile bytes: whatever the number check lets through, the rasteriser takes
// without a crash.
#include <SDL.h>
#include <SDL_image.h>

#include <string_view>

#include "engine/data/data_error.h"
#include "engine/data/svg_check.h"
#include "engine/render/svg_size.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view svg(reinterpret_cast<const char*>(data), size);
  try {
    gm::CheckSvgNumbers(svg, "fuzz.svg");
  } catch (const gm::DataError&) {
    return 0;
  }
  if (!gm::SvgSize(svg)) return 0;
  // The renderer's own call, at a small size so that a run tries many pictures.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, 64, 64)) SDL_FreeSurface(surface);
  SDL_RWclose(rw);
  return 0;
}
