#pragma once

namespace gm {

// Whether the engine may start worker threads. A web page built without shared memory has none:
// work that threads do elsewhere (rasterising pictures, synthesising sounds) then runs on the
// frame's own thread, a slice at a time.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace gm
