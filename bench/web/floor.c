// The web floor: the least an SDL2 page built with the same tools does before its first drawn
// frame (a window, a renderer, one cleared frame), to measure the game's page against.
#include <SDL.h>
#include <emscripten.h>

static SDL_Renderer* renderer;

static void Frame(void) {
  SDL_SetRenderDrawColor(renderer, 11, 61, 92, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  emscripten_run_script("if (!window.gillmarshFirstFrameMs) window.gillmarshFirstFrameMs = performance.now();");
}

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 540, 960, SDL_WINDOW_ALLOW_HIGHDPI);
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return 1;
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
