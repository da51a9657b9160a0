#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/raster_ops.h"
#include "engine/render/svg_raster.h"

namespace gm {

class Log;
struct Sprite;

// A rectangle in whole pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
  bool empty() const { return w <= 0 || h <= 0; }
};

// How a picture is drawn: the whole picture's size in output pixels, mirrored or not, its tint,
// and which part of it is rasterised: all of it, or for a picture far larger than the screen
// only the part that shows (in the drawn picture's pixels, mirrors applied).
struct PictureLook {
  int width = 0, height = 0;
  bool flipX = false, flipY = false;
  Argb tint = kWhite;
  PixelRect part;  // empty: the whole picture
  bool whole() const { return part.empty(); }
  bool operator==(const PictureLook&) const = default;
};

// A texture and the look its pixels have.
struct PictureTexture {
  SDL_Texture* texture = nullptr;
  PictureLook look;
  bool opaque = false;  // every pixel fully opaque
};

// Pictures rasterised for one SDL renderer, in its own pixel format (ARGB8888), each at the size
// it is drawn, so that drawing is a plain copy. The SVG is rasterised once per size (the slow
// step, on worker threads, a large picture in bands on several), and a raster is kept only until
// it is a texture: one copy of each picture's pixels. On a software renderer mirrors and tints
// are baked in too, made from the plain texture's pixels; a GPU renderer mirrors and tints as it
// draws. Textures are kept until the memory budget is exceeded, then what was drawn longest ago
// goes first.
//
// A frame waits only for the rasters it draws. Rasters asked for ahead (Warm) are made in the
// background across frames, on threads of a lower priority; one that a frame comes to draw
// before it is ready is made next, and that frame waits for it, so that no picture is ever
// drawn missing or at a wrong size.
//
// A look that changes every frame (a picture growing, a tint fading) is not rasterised frame by
// frame: until it has held for a few frames it is drawn from the nearest look already made.
class TextureCache {
 public:
  static constexpr std::size_t kDefaultBudget = std::size_t{16} << 20;

  // Without threads (a platform that has none) every picture is made on the frame's own thread:
  // those a frame draws at once, those asked for ahead a few milliseconds a frame.
  enum class Threads { kWorkers, kNone };

  TextureCache(SDL_Renderer* renderer, Log& log, std::size_t budgetBytes = kDefaultBudget,
               Threads threads = Threads::kWorkers);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A frame first says what it will draw; missing rasters are made on worker threads between
  // StartRasterising and FinishRasterising, while the frame does other work.
  void Want(const Sprite& sprite, const PictureLook& look);
  // Rasterises the picture at that size whatever its history, in the background (a scene's
  // pictures, before they show).
  void Warm(const Sprite& sprite, int width, int height);
  void StartRasterising();
  // Waits for the rasters this frame draws (helping to make them), and takes in every raster
  // made so far.
  void FinishRasterising();
  // Waits for the rasters asked for ahead too.
  void FinishAll();

  // The texture that shows the look best: its own, or one within a pixel of its size; for a look
  // not yet made, the nearest made look of the whole picture (drawn stretched or modulated).
  // No texture when there is none or the picture cannot be rasterised (logged once).
  PictureTexture Find(const Sprite& sprite, const PictureLook& look);

  // A width x height texture of one colour, set to the colour's opacity for the next copy: on a
  // software renderer large translucent fills copy faster than they fill. Elsewhere a fill is
  // the cheaper of the two, and there is none.
  SDL_Texture* Solid(int width, int height, Argb color);

  // A streaming texture of at least width x height for drawing through (software renderers):
  // the same one each time while it is large enough. Null elsewhere or when SDL cannot.
  SDL_Texture* Scratch(int width, int height);

  // Call once per drawn frame.
  void EndFrame();

  // The largest raster side the renderer takes.
  int maxSide() const { return maxSide_; }
  std::size_t bytes() const { return bytes_; }
  std::size_t budget() const { return budget_; }
  std::size_t textureCount() const;
  // SVG rasterisations so far (asked for; those made ahead may still be under way).
  std::uint64_t rasterised() const { return rasterised_; }
  // Rasters asked for ahead and not yet taken in.
  std::size_t underWay() const { return jobs_.size(); }

 private:
  struct Raster {
    int width, height;
    PixelRect part;        // before mirroring
    SDL_Surface* surface;  // ARGB8888
    bool opaque;
    std::uint64_t lastUsed;
  };
  struct Texture {
    PictureLook look;
    SDL_Texture* texture;
    bool opaque;
    std::size_t bytes;
    std::uint64_t lastUsed;
  };
  struct Slot {
    std::vector<Raster> rasters;
    std::vector<Texture> textures;
    bool failed = false;
  };
  struct SolidFill {
    int width, height;
    Argb color;
    SDL_Texture* texture;
    std::uint64_t lastUsed;
  };
  // One raster being made. The main thread owns the list of jobs; the fields past `queued`
  // are written by whichever thread makes a piece, under the lock.
  struct Job {
    const Sprite* sprite;
    int width, height;
    PixelRect part;  // before mirroring
    bool urgent;     // a frame waits for it
    bool queued = false;
    std::optional<SvgBands> bands;     // a large whole picture, made in bands
    std::vector<SDL_Surface*> pieces;  // the bands made
    int left = 1;                      // pieces not yet made
    SDL_Surface* surface = nullptr;    // ARGB8888
    bool opaque = false;
    std::string error;
    bool done = false;
  };
  // A look to make from its raster: mirrored or tinted on any thread, uploaded by the frame's.
  struct LookJob {
    const Sprite* sprite;
    PictureLook look;
    const SDL_Surface* raster = nullptr;  // the pixels it is made from
    std::vector<std::uint32_t> pixels;
    bool opaque = false;
  };
  struct Work {
    Job* job;  // a piece of a raster, or
    int piece;
    LookJob* look;  // a look's pixels
  };
  struct LookKey {
    int sprite;
    PictureLook look;
    bool operator==(const LookKey&) const = default;
  };
  struct LookHash {
    std::size_t operator()(const LookKey& k) const;
  };
  struct Streak {
    std::uint64_t lastFrame;
    int frames;
  };
  // Frames a new look must hold before it gets its own raster; a look that a larger one of the
  // same picture can show shrunk holds longer, so that the sizes an animation passes through
  // (a panel popping up, a pulsing ray) are not each rasterised and kept.
  static constexpr int kSettleFrames = 3;
  static constexpr int kShrunkSettleFrames = 30;
  // What a frame spends uploading looks ahead of their showing.
  static constexpr std::chrono::microseconds kUploadTime{500};
  // What a frame without worker threads spends making pictures asked for ahead.
  static constexpr std::chrono::microseconds kAheadTime{2000};

  SDL_Renderer* renderer_;
  Log& log_;
  std::size_t budget_;
  int maxSide_ = 8192;
  bool software_ = true;
  Threads threads_;
  std::uint64_t frame_ = 1;
  std::uint64_t rasterised_ = 0;
  std::size_t bytes_ = 0;
  std::vector<Slot> slots_;
  std::vector<SolidFill> solids_;
  std::unordered_map<LookKey, Streak, LookHash> streaks_;
  std::vector<std::unique_ptr<Job>> jobs_;
  std::vector<LookJob> derives_;
  std::vector<LookJob> uploads_;     // plain looks of rasters made ahead, not yet uploaded
  std::vector<LookJob> uploadNow_;   // plain looks of rasters a frame waited for
  std::vector<SDL_Surface*> views_;  // textures' pixels read this frame
  SDL_Texture* scratch_ = nullptr;
  int scratchW_ = 0, scratchH_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_;      // workers: work queued, or stop
  std::condition_variable finished_;  // the main thread: a job done
  std::deque<Work> urgent_;
  std::deque<Work> ahead_;
  int urgentLeft_ = 0;  // urgent jobs not done
  bool stopping_ = false;
  std::vector<std::thread> workers_;

  Slot& SlotOf(const Sprite& sprite);
  static PixelRect Unmirrored(const PictureLook& look);
  // Mirrors and tints are baked on a software renderer, where modulated and turned copies are
  // slow; a GPU renderer keeps plain looks only and mirrors and tints them as it draws.
  bool bakesLooks() const { return software_; }
  // The look as this cache keeps it.
  PictureLook Kept(const PictureLook& look) const;
  Raster* FindRaster(Slot& slot, int width, int height, const PixelRect& part);
  // The plain look at exactly that size.
  Texture* Plain(Slot& slot, int width, int height, const PixelRect& part);
  // The pixels other looks of that size are made from: the raster while there is one, else the
  // plain texture's (software renderers only). Valid until the end of FinishRasterising.
  const SDL_Surface* Source(Slot& slot, int width, int height, const PixelRect& part);
  Texture* Near(Slot& slot, const PictureLook& look);
  Texture* StandIn(Slot& slot, const PictureLook& look);
  // The same look untinted, when there is one.
  Texture* Untinted(Slot& slot, const PictureLook& look);
  // Makes the look from its raster after rasterising.
  void Derive(const Sprite& sprite, const PictureLook& look);
  bool Settled(const Sprite& sprite, const PictureLook& look, int frames = kSettleFrames);
  // Whether a whole look of the picture larger than this one is kept.
  bool Shrinkable(Slot& slot, const PictureLook& look);
  Job* Asked(const Sprite& sprite, int width, int height, const PixelRect& part);
  void AskRaster(const Sprite& sprite, int width, int height, const PixelRect& part, bool urgent);
  // A job asked for ahead that a frame now waits for.
  void Hurry(Job& job);
  void Queue(Job& job);
  // A thread that makes urgent work, or (at a lower priority) work asked for ahead.
  void RunWorker(bool ahead);
  // Makes a piece of work and, with the last piece of its job, finishes the job. Called
  // without the lock.
  void Run(const Work& work);
  void Adopt(Job& job);
  // Makes urgent work on this thread too until none is left.
  void HelpUntilDone();
  // Without worker threads: makes work asked for ahead for at most kAheadTime.
  void MakeAheadHere();
  void UploadAhead();
  // Makes the look's texture: the plain look from its raster as it is, another from the pixels
  // made for it.
  void Make(const Sprite& sprite, const PictureLook& look, const LookJob* made = nullptr);
  void Fail(const Sprite& sprite, const char* why);
  void Evict();
  std::size_t TextureBytes(int width, int height) const;
};

}  // namespace gm
