#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/log.h"
#include "engine/render/text_textures.h"
#include "engine/text/font_service.h"

namespace gm {
namespace {

// A text made afresh each time (a score that changes, as the floating scores do), 36 px,
// by the software renderer's text cache: plain, and outlined `range(0)` pixels wide (the play
// scene's outlines are 2 and 3 px at 540x960). The cache's budget is 0, so nothing is kept.
void BM_TextMadeAfresh(benchmark::State& state) {
  Log log;
  log.SetEcho(false);
  auto fonts = FontService::Create(log);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) throw std::runtime_error("no surface");
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) throw std::runtime_error("no software renderer");
  {
    TextTextures texts(renderer, *fonts, 0);
    const TextStyle style{.pixelSize = 36, .color = {1.0f, 0.86f, 0.25f, 1}};
    const TextFit fit{.width = 160, .height = 48, .minPixelSize = 22};
    const TextOutline outline{.color = 0xFF1C3A5C, .width = static_cast<float>(state.range(0))};
    const auto whole = [](SDL_Point full) { return PixelRect{0, 0, full.x, full.y}; };
    int n = 0;
    for (auto _ : state) {
      const std::string text = "+$" + std::to_string(100 + n++ % 900);
      benchmark::DoNotOptimize(texts.Get(text, style, fit, outline, whole).texture);
      texts.EndFrame();
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_TextMadeAfresh)->Arg(0)->Arg(2)->Arg(3)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gm
