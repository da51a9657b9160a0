// The least a program can do to show a frame with the drivers the game opens: the yardstick the
// game's cold start is timed against. Headless (the default): a 540x960 surface with SDL's
// software renderer. --window: the video and audio drivers, a window, its renderer, one frame
// presented. Prints "first-frame-ns N" (the steady clock) once the frame is drawn, as the game
// does with --first-frame-exit.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kWidth = 540, kHeight = 960;

void DrawFrame(SDL_Renderer* renderer) {
  SDL_SetRenderDrawColor(renderer, 20, 60, 110, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect box = {kWidth / 4, kHeight / 4, kWidth / 2, kHeight / 2};
  SDL_SetRenderDrawColor(renderer, 240, 200, 60, 255);
  SDL_RenderFillRect(renderer, &box);
}

void PrintFirstFrameTime() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf(
      "first-frame-ns %lld\n",
      static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  std::fflush(stdout);
}

int Headless() {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
    return 1;
  }
  DrawFrame(renderer);
  PrintFirstFrameTime();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return 0;
}

int Windowed() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "no display: %s\n", SDL_GetError());
    return 1;
  }
  // The game starts without sound when there is no device; so does this.
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  const SDL_AudioDeviceID sound = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (sound != 0) SDL_PauseAudioDevice(sound, 0);
  SDL_Window* window =
      SDL_CreateWindow("first frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                       kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    std::fprintf(stderr, "no window or renderer: %s\n", SDL_GetError());
    return 1;
  }
  DrawFrame(renderer);
  SDL_RenderPresent(renderer);
  PrintFirstFrameTime();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  if (sound != 0) SDL_CloseAudioDevice(sound);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return argc > 1 && std::strcmp(argv[1], "--window") == 0 ? Windowed() : Headless();
}
