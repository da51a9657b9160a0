/*
 * Turns wanted looks of sprites into SDL textures in stages spread over a frame. Want and Warm
 * list missing rasters as jobs, StartRasterising splits them into pieces for two queues, and Run,
 * on a worker or the frame's thread, makes the pixels. FinishRasterising then takes finished
 * surfaces into their sprite's slot, derives mirrored and tinted looks and uploads textures, which
 * Find hands out until EndFrame evicts by age. Slots, textures, streaks and the byte count belong
 * to the frame's thread; the mutex guards the queues, the count of urgent work and the results of
 * jobs. Calls therefore go Want, StartRasterising, FinishRasterising, Find, EndFrame.
 */
#include "engine/render/texture_cache.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/render/svg_raster.h"

namespace gm {

namespace {

// Later than any frame number, so the first item a search for the oldest meets is taken.
constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

// Counts whole rows, padding included, so it can exceed width times four. A raster must be added
// to and taken from the byte total by this same measure, or the total drifts.
std::size_t SurfaceBytes(const SDL_Surface* s) {
  return static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
}

}  // namespace

// Mixes in every field that LookKey compares. The two mirrors share one number: mirrored in x
// alone gives 2, in y alone gives 1.
std::size_t TextureCache::LookHash::operator()(const LookKey& k) const {
  std::size_t h = static_cast<std::size_t>(k.sprite);
  const PictureLook& l = k.look;
  for (const std::size_t part :
       {static_cast<std::size_t>(l.width), static_cast<std::size_t>(l.height),
        static_cast<std::size_t>(l.flipX) << 1 | static_cast<std::size_t>(l.flipY),
        static_cast<std::size_t>(l.tint), static_cast<std::size_t>(l.part.x),
        static_cast<std::size_t>(l.part.y), static_cast<std::size_t>(l.part.w),
        static_cast<std::size_t>(l.part.h)}) {
    // Each step depends on the hash so far, so the order of the parts counts: 100 x 50 and 50 x
    // 100 do not simply cancel into the same value.
    h ^= part + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  }
  return h;
}

// When SDL gives no information the defaults stand: a side of 8192 and a software renderer. A
// reported limit can only lower the side: 4096 gives 4096, 16384 leaves 8192, and 0 is taken as no
// limit stated.
TextureCache::TextureCache(SDL_Renderer* renderer, Log& log, std::size_t budgetBytes,
                           Threads threads)
    : renderer_(renderer), log_(log), budget_(budgetBytes), threads_(threads) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    if (info.max_texture_width > 0) maxSide_ = std::min(maxSide_, info.max_texture_width);
    if (info.max_texture_height > 0) maxSide_ = std::min(maxSide_, info.max_texture_height);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
}

// The workers are joined before anything is freed, since they write into the jobs' surfaces. Each
// finishes the piece in hand and leaves the rest of the queue undone. The renderer has to outlive
// the cache, because SDL destroys a renderer's textures along with it.
TextureCache::~TextureCache() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  for (const auto& job : jobs_) {
    for (SDL_Surface* piece : job->pieces) SDL_FreeSurface(piece);
    SDL_FreeSurface(job->surface);
  }
  for (Slot& slot : slots_) {
    for (Raster& r : slot.rasters) SDL_FreeSurface(r.surface);
    for (Texture& t : slot.textures) SDL_DestroyTexture(t.texture);
  }
  for (SolidFill& s : solids_) SDL_DestroyTexture(s.texture);
  if (scratch_) SDL_DestroyTexture(scratch_);
}

// Counts solid fills as well as looks, but not the scratch texture.
std::size_t TextureCache::textureCount() const {
  std::size_t n = solids_.size();
  for (const Slot& slot : slots_) n += slot.textures.size();
  return n;
}

std::size_t TextureCache::TextureBytes(int width, int height) const {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// Slots are created on demand up to the sprite's index, which must not be negative. Growing the
// vector moves the slots, so a reference from an earlier call is not to be kept across a call for
// another sprite.
TextureCache::Slot& TextureCache::SlotOf(const Sprite& sprite) {
  const auto index = static_cast<std::size_t>(sprite.index);
  if (index >= slots_.size()) slots_.resize(index + 1);
  return slots_[index];
}

// Turns a part given in the mirrored picture into the same part of the unmirrored one. In a
// picture 1000 wide mirrored in x, a part at x 100 and 300 wide comes from x 1000 - 400 = 600. Any
// empty part becomes the default rectangle, so that whole pictures compare equal.
PixelRect TextureCache::Unmirrored(const PictureLook& look) {
  if (look.whole()) return {};
  PixelRect p = look.part;
  if (look.flipX) p.x = look.width - (p.x + p.w);
  if (look.flipY) p.y = look.height - (p.y + p.h);
  return p;
}

// Exact match only. The pointer holds until a raster is added to or removed from the slot.
TextureCache::Raster* TextureCache::FindRaster(Slot& slot, int width, int height,
                                               const PixelRect& part) {
  for (Raster& r : slot.rasters) {
    if (r.width == width && r.height == height && r.part == part) return &r;
  }
  return nullptr;
}

TextureCache::Texture* TextureCache::Plain(Slot& slot, int width, int height,
                                           const PixelRect& part) {
  const PictureLook plain{width, height, false, false, kWhite, part};
  for (Texture& t : slot.textures) {
    if (t.look == plain) return &t;
  }
  return nullptr;
}

// Mirrors and tint must match exactly. For a whole picture, 101 x 49 serves a wanted 100 x 50 but
// 102 x 50 does not; the first match is taken, not the closest. Code that needs the exact size
// uses Plain instead.
TextureCache::Texture* TextureCache::Near(Slot& slot, const PictureLook& look) {
  for (Texture& t : slot.textures) {
    const PictureLook& l = t.look;
    if (l.flipX != look.flipX || l.flipY != look.flipY || l.tint != look.tint) continue;
    if (look.whole()) {
      // Within a pixel: rounding of a moving picture's size must not make a raster per frame.
      if (l.whole() && std::abs(l.width - look.width) <= 1 && std::abs(l.height - look.height) <= 1)
        return &t;
    } else if (l == look) {
      return &t;
    }
  }
  return nullptr;
}

// Null for a look that has no tint, since Near has already been tried for that one.
TextureCache::Texture* TextureCache::Untinted(Slot& slot, const PictureLook& look) {
  PictureLook plain = look;
  plain.tint = kWhite;
  return look.tint == kWhite ? nullptr : Near(slot, plain);
}

// Sameness of mirrors outweighs any size: it adds 2^40, while even 8192 x 8192 pixels add just
// 2^26.
TextureCache::Texture* TextureCache::StandIn(Slot& slot, const PictureLook& look) {
  if (!look.whole()) return nullptr;
  Texture* best = nullptr;
  const auto score = [&look](const Texture& t) {
    const bool sameFlips = t.look.flipX == look.flipX && t.look.flipY == look.flipY;
    // Same mirrors draw by copies; a larger raster shrinks better than a smaller one grows.
    return (sameFlips ? std::int64_t{1} << 40 : 0) +
           static_cast<std::int64_t>(t.look.width) * t.look.height;
  };
  for (Texture& t : slot.textures) {
    // A white texture can be tinted as it is copied, but another tint baked into the pixels cannot
    // be taken out again, so such textures are passed over.
    if (!t.look.whole() || (t.look.tint != look.tint && t.look.tint != kWhite)) continue;
    if (!best || score(t) > score(*best)) best = &t;
  }
  return best;
}

// Counts frames in a row, once per frame however often it is called. A look wanted in frames 10,
// 11 and 12 has held for 3; if it is missing in 13, frame 14 starts again at 1.
bool TextureCache::Settled(const Sprite& sprite, const PictureLook& look, int frames) {
  Streak& s = streaks_.try_emplace(LookKey{sprite.index, look}, Streak{0, 0}).first->second;
  if (s.lastFrame != frame_) {
    s.frames = s.lastFrame + 1 == frame_ ? s.frames + 1 : 1;
    s.lastFrame = frame_;
  }
  return s.frames >= frames;
}

bool TextureCache::Shrinkable(Slot& slot, const PictureLook& look) {
  if (!look.whole()) return false;
  // Larger, not the same size in another tint or mirror.
  const auto covers = [&look](int w, int h) {
    // Both sides must cover the look and one must be larger by more than the pixel that Near
    // forgives: for 100 x 100, a kept 101 x 101 does not count and 102 x 100 does.
    return w >= look.width && h >= look.height && (w > look.width + 1 || h > look.height + 1);
  };
  for (const Texture& t : slot.textures) {
    if (t.look.whole() && covers(t.look.width, t.look.height)) return true;
  }
  for (const Raster& r : slot.rasters) {
    if (r.part.empty() && covers(r.width, r.height)) return true;
  }
  return false;
}

// Mirrors and tint are no part of the match: looks that differ only in those share one raster.
TextureCache::Job* TextureCache::Asked(const Sprite& sprite, int width, int height,
                                       const PixelRect& part) {
  for (const auto& j : jobs_) {
    if (j->sprite == &sprite && j->width == width && j->height == height && j->part == part)
      return j.get();
  }
  return nullptr;
}

// Only lists the job; nothing is made until StartRasterising queues it. A second request for the
// same raster joins the first and can raise its urgency, not lower it.
void TextureCache::AskRaster(const Sprite& sprite, int width, int height, const PixelRect& part,
                             bool urgent) {
  if (Job* job = Asked(sprite, width, height, part)) {
    if (urgent) Hurry(*job);
    return;
  }
  auto job = std::make_unique<Job>();
  // Workers read the sprite through this pointer later, so it must stay alive and in place until
  // the job is taken in.
  job->sprite = &sprite;
  job->width = width;
  job->height = height;
  job->part = part;
  job->urgent = urgent;
  jobs_.push_back(std::move(job));
}

// A job not yet queued needs just the flag, as Queue then picks the urgent queue and counts it. A
// finished one has nothing left to wait for.
void TextureCache::Hurry(Job& job) {
  if (job.urgent) return;
  const std::lock_guard lock(mutex_);
  job.urgent = true;
  if (!job.queued || job.done) return;
  // Pieces already running are covered too: Run reads the flag under the lock when the last piece
  // ends, and lowers the count again.
  ++urgentLeft_;
  // Its pieces not yet started go first.
  for (auto it = ahead_.begin(); it != ahead_.end();) {
    if (it->job == &job) {
      // Moved pieces end up in reverse order, which does no harm because each result is stored by
      // its piece number.
      urgent_.push_front(*it);
      it = ahead_.erase(it);
    } else {
      ++it;
    }
  }
}

PictureLook TextureCache::Kept(const PictureLook& look) const {
  if (bakesLooks()) {
    // A fade is drawn from the look at full opacity with its opacity set for the copy: a
    // texture per opacity step crowded every other picture out of the budget.
    PictureLook kept = look;
    kept.tint |= kOpaque;
    return kept;
  }
  // On a GPU renderer all mirrors and tints of one size fall together into one plain look, so a
  // part has to be turned back to where it lies in the unmirrored picture.
  return {look.width, look.height, false, false, kWhite, Unmirrored(look)};
}

void TextureCache::Want(const Sprite& sprite, const PictureLook& wanted) {
  if (wanted.width <= 0 || wanted.height <= 0) return;
  Slot& slot = SlotOf(sprite);
  if (slot.failed) return;
  const PictureLook look = Kept(wanted);
  const auto use = [this](Texture* t) { t->lastUsed = frame_; };
  if (Texture* t = Near(slot, look)) return use(t);
  // Asked before the branches below, so that the streak grows in every frame the look is still
  // missing, whichever branch is taken.
  const bool settled =
      Settled(sprite, look, Shrinkable(slot, look) ? kShrunkSettleFrames : kSettleFrames);
  const PixelRect part = Unmirrored(look);
  Raster* raster = FindRaster(slot, look.width, look.height, part);
  if (raster) raster->lastUsed = frame_;
  Texture* plain = raster ? nullptr : Plain(slot, look.width, look.height, part);
  if (plain) plain->lastUsed = frame_;
  Job* asked = raster || plain ? nullptr : Asked(sprite, look.width, look.height, part);
  // The frame needs these pixels now, so a job begun by Warm stops being background work.
  if (asked) Hurry(*asked);
  if (raster || plain || asked) {
    // Made from its raster in one pass; only a tint that keeps changing is drawn modulated.
    if (Texture* t = Untinted(slot, look); t && !settled) return use(t);
    return Derive(sprite, look);
  }
  if (!settled && look.whole()) {
    // Not yet settled: drawn from the largest raster already made of the whole picture.
    Texture* t = StandIn(slot, look);
    const Raster* largest = nullptr;
    for (const Raster& r : slot.rasters) {
      if (r.part.empty() && (!largest || r.width * r.height > largest->width * largest->height))
        largest = &r;
    }
    // A raster with more pixels than the best texture is turned into a look at its own size. For a
    // picture growing through 120 x 120, with a texture of 100 x 100 and a raster of 200 x 200,
    // the 200 x 200 look is made and drawn shrunk.
    if (largest && (!t || largest->width * largest->height > t->look.width * t->look.height)) {
      PictureLook standIn = look;
      standIn.width = largest->width;
      standIn.height = largest->height;
      if (Texture* made = Near(slot, standIn)) return use(made);
      return Derive(sprite, standIn);
    }
    if (t) return use(t);
  }
  // Reached by a settled look, by a part, and by a picture with nothing to stand in for it, which
  // is why a picture's first showing is not held back by the settling rule.
  AskRaster(sprite, look.width, look.height, part, true);
  Derive(sprite, look);
}

// One entry per look, however many times the frame draws it.
void TextureCache::Derive(const Sprite& sprite, const PictureLook& look) {
  const auto same = [&](const LookJob& d) { return d.sprite == &sprite && d.look == look; };
  if (std::none_of(derives_.begin(), derives_.end(), same)) derives_.push_back({&sprite, look});
}

// Nothing is done for a size the renderer cannot take. Existing pixels of exactly this size are
// marked as used, so that warming again keeps them from ageing.
void TextureCache::Warm(const Sprite& sprite, int width, int height) {
  if (width <= 0 || height <= 0 || width > maxSide_ || height > maxSide_) return;
  Slot& slot = SlotOf(sprite);
  if (slot.failed) return;
  if (Raster* r = FindRaster(slot, width, height, {})) {
    r->lastUsed = frame_;
    return;
  }
  if (Texture* t = Plain(slot, width, height, {})) {
    t->lastUsed = frame_;
    return;
  }
  AskRaster(sprite, width, height, {}, false);
}

namespace {

// Pictures of more pixels than this are rasterised in bands, about this many pixels each.
constexpr int kBandPixels = 64 * 1024;
// Reached at 8 x 65536 = 524288 pixels, such as 1024 x 512; in larger pictures the bands grow
// instead.
constexpr int kMaxBands = 8;

// A part is passed as fractions of the whole: in a picture 1000 wide, x 500 and width 250 become
// 0.5 and 0.25. The surface then has the part's size, not the picture's.
SDL_Surface* RasteriseJob(const Sprite& sprite, int width, int height, const PixelRect& part) {
  PictureArea area;
  if (!part.empty()) {
    area = {static_cast<float>(part.x) / static_cast<float>(width),
            static_cast<float>(part.y) / static_cast<float>(height),
            static_cast<float>(part.w) / static_cast<float>(width),
            static_cast<float>(part.h) / static_cast<float>(height)};
    return RasteriseSvg(sprite.svg, part.w, part.h, area);
  }
  return RasteriseSvg(sprite.svg, width, height, area);
}

// The raster in the renderer's format, and whether every pixel of it is opaque; frees `made`.
SDL_Surface* InRendererFormat(SDL_Surface* made, bool& opaque) {
  opaque = false;
  if (!made) return nullptr;
  SDL_Surface* out = made;
  if (made->format->format != SDL_PIXELFORMAT_ARGB8888) {
    out = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(made);
    if (!out) return nullptr;
  }
  // ANDs the alphas together, which stays 0xFF only while every one is 0xFF. The scan ends after
  // the first row with a lower one.
  std::uint32_t alphaAll = 0xFF;
  for (int y = 0; y < out->h && alphaAll == 0xFF; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch);
    for (int x = 0; x < out->w; ++x) alphaAll &= row[x] >> 24;
  }
  opaque = alphaAll == 0xFF;
  return out;
}

}  // namespace

// Does the slow work outside the lock and takes it just to publish results. A look's pixels go
// into its own LookJob, which no other piece of work shares.
void TextureCache::Run(const Work& work) {
  if (LookJob* d = work.look) {
    d->opaque = TintedPixels(*d->raster, d->look.flipX, d->look.flipY, d->look.tint, d->pixels);
    {
      const std::lock_guard lock(mutex_);
      --urgentLeft_;
    }
    finished_.notify_all();
    return;
  }
  Job& job = *work.job;
  SDL_Surface* made = job.bands ? job.bands->Rasterise(job.sprite->svg, work.piece)
                                : RasteriseJob(*job.sprite, job.width, job.height, job.part);
  // SDL keeps its error text per thread.
  const std::string error = made ? std::string() : std::string(SDL_GetError());
  bool last = false;
  {
    const std::lock_guard lock(mutex_);
    if (job.bands) {
      job.pieces[static_cast<std::size_t>(work.piece)] = made;
    } else {
      job.surface = made;
    }
    // The first failure is the one reported; later pieces do not overwrite it.
    if (!made && job.error.empty()) job.error = error;
    // Counted down under the lock, so exactly one thread sees zero and goes on to finish the job.
    last = --job.left == 0;
  }
  if (!last) return;
  // Only this thread touches the job until it is marked done.
  SDL_Surface* whole = job.surface;
  if (job.bands) {
    // One failed band fails the whole picture, as a join would leave a gap. The bands are freed in
    // either case.
    whole = job.error.empty() ? job.bands->Join(job.pieces) : nullptr;
    for (SDL_Surface*& piece : job.pieces) {
      SDL_FreeSurface(piece);
      piece = nullptr;
    }
    if (!whole && job.error.empty()) job.error = SDL_GetError();
  }
  bool opaque = false;
  // Converting and scanning for opacity happen here, so that the frame's thread has only the
  // upload left.
  whole = InRendererFormat(whole, opaque);
  if (!whole && job.error.empty()) job.error = SDL_GetError();
  {
    const std::lock_guard lock(mutex_);
    job.surface = whole;
    job.opaque = opaque;
    job.done = true;
    // Read under the lock because Hurry may have made the job urgent while it was being made; the
    // count then went up there and comes down here.
    if (job.urgent) --urgentLeft_;
  }
  finished_.notify_all();
}

// A worker serves one queue for its whole life, so background work cannot occupy the threads kept
// for urgent work.
void TextureCache::RunWorker(bool ahead) {
  // Linux takes a thread id here, so the thread lowers only itself; a higher number means a lower
  // priority. On other platforms these threads keep the normal one.
  if (ahead) {
#ifdef __linux__
    // Below the frame's own thread and its helpers, so that work for later frames never slows
    // this one on a busy machine.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
  }
  std::deque<Work>& from = ahead ? ahead_ : urgent_;
  std::unique_lock lock(mutex_);
  for (;;) {
    // Both kinds of worker sleep on the same condition, so wakers must notify all: a single wake
    // could reach a thread whose own queue is empty.
    wake_.wait(lock, [this, &from] { return stopping_ || !from.empty(); });
    // Tested before taking work, so stopping does not wait for the queue to empty.
    if (stopping_) break;
    const Work work = from.front();
    from.pop_front();
    lock.unlock();
    Run(work);
    lock.lock();
  }
  lock.unlock();
  // SDL frees a thread's error text only for threads it started.
  SDL_TLSCleanup();
}

// Splits a job into pieces and puts them in a queue; the caller holds the lock. A whole picture of
// 400 x 400 has 160000 pixels, so 160000 / 65536 gives 2 bands. One of 300 x 300 gives 1 and is
// made in one piece.
void TextureCache::Queue(Job& job) {
  job.queued = true;
  const PixelRect& p = job.part;
  const std::int64_t pixels =
      static_cast<std::int64_t>(p.empty() ? job.width : p.w) * (p.empty() ? job.height : p.h);
  const int bands = static_cast<int>(std::min<std::int64_t>(kMaxBands, pixels / kBandPixels));
  if (p.empty() && bands > 1)
    job.bands = SvgBands::Plan(job.sprite->svg, job.width, job.height, bands);
  // Follows the number of bands in the plan, which decides how many pieces must finish, rather
  // than the number asked for.
  job.left = job.bands ? job.bands->count() : 1;
  job.pieces.assign(static_cast<std::size_t>(job.bands ? job.left : 0), nullptr);
  std::deque<Work>& to = job.urgent ? urgent_ : ahead_;
  if (job.urgent) ++urgentLeft_;
  for (int i = 0; i < job.left; ++i) to.push_back({&job, i, nullptr});
}

// Hands over the jobs listed since the last call. With none it returns early, so no thread is
// started before there is work for it.
void TextureCache::StartRasterising() {
  std::vector<Job*> fresh;
  for (const auto& job : jobs_) {
    if (!job->queued) fresh.push_back(job.get());
  }
  if (fresh.empty()) return;
  // Counts pictures, not bands, and counts them when queued, whether or not they later fail.
  rasterised_ += fresh.size();
  // Biggest first, so that no thread is left with a big picture at the end.
  const auto area = [](const Job* j) {
    return static_cast<std::int64_t>(j->part.empty() ? j->width : j->part.w) *
           (j->part.empty() ? j->height : j->part.h);
  };
  std::stable_sort(fresh.begin(), fresh.end(),
                   [&area](const Job* a, const Job* b) { return area(a) > area(b); });
  {
    const std::lock_guard lock(mutex_);
    for (Job* job : fresh) Queue(*job);
  }
  if (workers_.empty() && threads_ == Threads::kWorkers) {
    // The frame's own thread makes pieces too while it waits.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 8u) - 1;
    for (unsigned t = 0; t < threads; ++t) workers_.emplace_back([this] { RunWorker(false); });
    for (unsigned t = 0; t < std::max(1u, threads / 2); ++t) {
      workers_.emplace_back([this] { RunWorker(true); });
    }
  }
  wake_.notify_all();
}

// Final for the sprite: nothing clears the flag, so Want and Warm ignore it from then on and Find
// returns no texture.
void TextureCache::Fail(const Sprite& sprite, const char* why) {
  Slot& slot = SlotOf(sprite);
  if (slot.failed) return;
  slot.failed = true;
  log_.Line(fmt::format("RENDER: cannot draw sprite {} ({}): {}", sprite.name, sprite.file.string(),
                        why));
}

// Moves the surface from the job into the slot, which now owns it. The job's pointer is cleared so
// that the surface has one owner.
void TextureCache::Adopt(Job& job) {
  if (!job.surface) {
    Fail(*job.sprite, job.error.c_str());
    return;
  }
  Slot& slot = SlotOf(*job.sprite);
  slot.rasters.push_back({job.width, job.height, job.part, job.surface, job.opaque, frame_});
  bytes_ += SurfaceBytes(job.surface);
  job.surface = nullptr;
  // A frame waited for it: it becomes a texture now, and the raster goes.
  if (job.urgent) {
    uploadNow_.push_back(
        {job.sprite, PictureLook{job.width, job.height, false, false, kWhite, job.part}});
  }
}

// Waits only for jobs already queued; one not yet passed through StartRasterising is merely marked
// urgent, so that call has to come first.
void TextureCache::FinishAll() {
  for (const auto& job : jobs_) Hurry(*job);
  FinishRasterising();
}

// An empty queue with a count above zero means that other threads still hold the last pieces. The
// count is tested again after every wake, since a wake may be for another piece of work.
void TextureCache::HelpUntilDone() {
  std::unique_lock lock(mutex_);
  while (urgentLeft_ > 0) {
    if (urgent_.empty()) {
      finished_.wait(lock);
      continue;
    }
    const Work work = urgent_.front();
    urgent_.pop_front();
    lock.unlock();
    Run(work);
    lock.lock();
  }
}

// The clock is read between pieces, so one long piece can overrun the limit. Bands left over wait
// in the queue for a later frame.
void TextureCache::MakeAheadHere() {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + kAheadTime;
  std::unique_lock lock(mutex_);
  while (!ahead_.empty() && Clock::now() < until) {
    const Work work = ahead_.front();
    ahead_.pop_front();
    lock.unlock();
    Run(work);
    lock.lock();
  }
}

// The order matters: rasters are taken in first, then mirrored and tinted looks read them, and
// plain looks are uploaded last because that frees the raster.
void TextureCache::FinishRasterising() {
  HelpUntilDone();
  if (threads_ == Threads::kNone) MakeAheadHere();
  // Done jobs are no longer touched by the workers.
  std::erase_if(jobs_, [this](const std::unique_ptr<Job>& job) {
    bool done = false;
    {
      const std::lock_guard lock(mutex_);
      done = job->done;
    }
    if (done) {
      // A raster made ahead gets its plain look before it shows, a few a frame.
      if (!job->urgent && job->surface && job->part.empty()) {
        // Found by size later, not by pointer, so the raster may be evicted before its turn; Make
        // then does nothing.
        uploads_.push_back({job->sprite, PictureLook{job->width, job->height}});
      }
      Adopt(*job);
    }
    return done;
  });
  // Looks that are their raster as it is are uploaded at once; mirrored and tinted ones are
  // made on every thread together first.
  bool queued = false;
  for (LookJob& d : derives_) {
    Slot& slot = SlotOf(*d.sprite);
    if (slot.failed || Near(slot, d.look)) continue;
    const PictureLook& l = d.look;
    if (!l.flipX && !l.flipY && l.tint == kWhite) {
      // After the other looks: making it lets its raster go.
      uploadNow_.push_back({d.sprite, l});
      continue;
    }
    d.raster = Source(slot, l.width, l.height, Unmirrored(l));
    // Without pixels at this size the look is left out for this frame, and Find falls back to
    // another one.
    if (!d.raster) continue;
    const std::lock_guard lock(mutex_);
    // The work points into derives_, which must not grow or be cleared before HelpUntilDone
    // returns.
    urgent_.push_back({nullptr, 0, &d});
    ++urgentLeft_;
    queued = true;
  }
  if (queued) {
    wake_.notify_all();
    HelpUntilDone();
    // Near is asked again because two looks within a pixel of each other may both have been
    // prepared; once the first is a texture, the second is not needed.
    for (const LookJob& d : derives_) {
      if (d.raster && !SlotOf(*d.sprite).failed && !Near(SlotOf(*d.sprite), d.look))
        Make(*d.sprite, d.look, &d);
    }
  }
  derives_.clear();
  // Freed only now, since Make still reads the size of a look from the view it was made from.
  for (SDL_Surface* view : views_) SDL_FreeSurface(view);
  views_.clear();
  for (const LookJob& u : uploadNow_) {
    Slot& slot = SlotOf(*u.sprite);
    // Asks for the exact size, not for Near: other looks are made from a plain texture of
    // precisely their own size.
    if (!slot.failed && !Plain(slot, u.look.width, u.look.height, u.look.part))
      Make(*u.sprite, u.look);
  }
  uploadNow_.clear();
  UploadAhead();
}

const SDL_Surface* TextureCache::Source(Slot& slot, int width, int height, const PixelRect& part) {
  if (Raster* raster = FindRaster(slot, width, height, part)) return raster->surface;
  Texture* plain = Plain(slot, width, height, part);
  if (!plain || !bakesLooks()) return nullptr;
  // A software renderer's texture is its pixels in memory: read them where they are.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(plain->texture, nullptr, &pixels, &pitch) != 0) return nullptr;
  int w = 0;
  int h = 0;
  SDL_QueryTexture(plain->texture, nullptr, nullptr, &w, &h);
  // The surface borrows the texture's memory without copying it, so the texture must stay alive
  // while the view is in use, and freeing the view leaves the pixels alone.
  SDL_Surface* view =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  SDL_UnlockTexture(plain->texture);
  if (view) views_.push_back(view);
  return view;
}

// Time is checked between uploads, so at least the first is normally made, and the rest keep their
// order for the next frame.
void TextureCache::UploadAhead() {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + kUploadTime;
  std::size_t done = 0;
  while (done < uploads_.size() && Clock::now() < until) {
    const LookJob& u = uploads_[done++];
    Slot& slot = SlotOf(*u.sprite);
    if (!slot.failed && !Plain(slot, u.look.width, u.look.height, u.look.part))
      Make(*u.sprite, u.look);
  }
  uploads_.erase(uploads_.begin(), uploads_.begin() + static_cast<std::ptrdiff_t>(done));
}

void TextureCache::Make(const Sprite& sprite, const PictureLook& look, const LookJob* made) {
  Slot& slot = SlotOf(sprite);
  // The plain look is the raster itself; the raster goes once it is a texture.
  const bool plain = !look.flipX && !look.flipY && look.tint == kWhite;
  Raster* raster = plain ? FindRaster(slot, look.width, look.height, look.part) : nullptr;
  // Missing pixels are not a failure: the raster may have been evicted or already uploaded, so the
  // sprite stays usable.
  if (plain ? !raster : !made || !made->raster) return;
  const SDL_Surface& from = plain ? *raster->surface : *made->raster;
  const int w = from.w;
  const int h = from.h;
  const void* pixels = plain ? from.pixels : made->pixels.data();
  // Pixels made for a look lie row after row with no padding, while a surface may pad its rows.
  const int pitch = plain ? from.pitch : w * 4;
  const bool opaque = plain ? raster->opaque : made->opaque;
  // Streaming on a software renderer, so that its pixels can be read: other looks are made from
  // them, and turned pictures drawn.
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture || SDL_UpdateTexture(texture, nullptr, pixels, pitch) != 0) {
    if (texture) SDL_DestroyTexture(texture);
    Fail(sprite, SDL_GetError());
    return;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  slot.textures.push_back({look, texture, opaque, TextureBytes(w, h), frame_});
  bytes_ += TextureBytes(w, h);
  // The raster's bytes leave the total as the texture's enter it, so the picture is not counted
  // twice.
  if (raster) {
    bytes_ -= SurfaceBytes(raster->surface);
    SDL_FreeSurface(raster->surface);
    slot.rasters.erase(slot.rasters.begin() + (raster - slot.rasters.data()));
  }
}

// Tries the look itself, then the same without its tint, then another size. The look returned is
// the texture's own, from which the caller can tell what still has to be stretched, mirrored or
// modulated. Marking it as used keeps the texture through this frame's EndFrame.
PictureTexture TextureCache::Find(const Sprite& sprite, const PictureLook& wanted) {
  Slot& slot = SlotOf(sprite);
  if (slot.failed) return {};
  const PictureLook look = Kept(wanted);
  Texture* t = Near(slot, look);
  if (!t) t = Untinted(slot, look);
  if (!t) t = StandIn(slot, look);
  if (!t) return {};
  t->lastUsed = frame_;
  return {t->texture, t->look, t->opaque};
}

// For 0x80102030 the texture is kept under 0x102030 and its opacity set to 128. The opacity
// belongs to the shared texture, so it lasts until the next call with the same size and colour.
SDL_Texture* TextureCache::Solid(int width, int height, Argb color) {
  if (!software_) return nullptr;
  // One texture per colour without an alpha channel, its opacity set for each copy: SDL blends
  // a texture of one opacity several times faster than one with an alpha per pixel.
  const Argb rgb = color & 0xFFFFFFu;
  const auto alpha = static_cast<Uint8>(color >> 24);
  for (SolidFill& s : solids_) {
    if (s.width == width && s.height == height && s.color == rgb) {
      s.lastUsed = frame_;
      SDL_SetTextureAlphaMod(s.texture, alpha);
      return s.texture;
    }
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  {
    const std::vector<std::uint32_t> pixels(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), rgb | 0xFF000000u);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(texture, alpha);
  solids_.push_back({width, height, rgb, texture, frame_});
  bytes_ += TextureBytes(width, height);
  return texture;
}

// Each side grows separately: 200 x 50 followed by 100 x 80 gives 200 x 80. Growing destroys the
// old texture, so an earlier pointer must not be kept. Its bytes count towards the budget, but
// Evict does not free it.
SDL_Texture* TextureCache::Scratch(int width, int height) {
  if (!software_) return nullptr;
  if (scratch_ && scratchW_ >= width && scratchH_ >= height) return scratch_;
  if (scratch_) {
    SDL_DestroyTexture(scratch_);
    bytes_ -= TextureBytes(scratchW_, scratchH_);
  }
  scratchW_ = std::max(scratchW_, width);
  scratchH_ = std::max(scratchH_, height);
  scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               scratchW_, scratchH_);
  if (!scratch_) {
    // Cleared so that the next call tries just the size it needs, not the larger one that failed.
    scratchW_ = scratchH_ = 0;
    return nullptr;
  }
  bytes_ += TextureBytes(scratchW_, scratchH_);
  return scratch_;
}

// Removes one item per round, the longest unused, until the total fits. Rasters are considered
// only when no texture or fill is older than this frame.
void TextureCache::Evict() {
  while (bytes_ > budget_) {
    // Looks first: they are remade from their raster in one pass over the pixels.
    std::uint64_t oldest = kNever;
    Slot* from = nullptr;
    std::size_t at = 0;
    for (Slot& slot : slots_) {
      for (std::size_t i = 0; i < slot.textures.size(); ++i) {
        if (slot.textures[i].lastUsed < oldest) {
          oldest = slot.textures[i].lastUsed;
          from = &slot;
          at = i;
        }
      }
    }
    // The size of the list stands for no fill chosen. A fill must be strictly older to win, so on
    // a tie the picture's texture goes first.
    std::size_t solidAt = solids_.size();
    for (std::size_t i = 0; i < solids_.size(); ++i) {
      if (solids_[i].lastUsed < oldest) {
        oldest = solids_[i].lastUsed;
        solidAt = i;
      }
    }
    // What the frame just drawn used stays.
    if (oldest < frame_) {
      if (solidAt < solids_.size()) {
        bytes_ -= TextureBytes(solids_[solidAt].width, solids_[solidAt].height);
        SDL_DestroyTexture(solids_[solidAt].texture);
        solids_.erase(solids_.begin() + static_cast<std::ptrdiff_t>(solidAt));
      } else {
        bytes_ -= from->textures[at].bytes;
        SDL_DestroyTexture(from->textures[at].texture);
        from->textures.erase(from->textures.begin() + static_cast<std::ptrdiff_t>(at));
      }
      continue;
    }
    oldest = kNever;
    from = nullptr;
    for (Slot& slot : slots_) {
      for (std::size_t i = 0; i < slot.rasters.size(); ++i) {
        if (slot.rasters[i].lastUsed < oldest) {
          oldest = slot.rasters[i].lastUsed;
          from = &slot;
          at = i;
        }
      }
    }
    // All that is left was used in this frame, so the total may stay above the budget until a
    // later one.
    if (oldest >= frame_) return;
    bytes_ -= SurfaceBytes(from->rasters[at].surface);
    SDL_FreeSurface(from->rasters[at].surface);
    from->rasters.erase(from->rasters.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

// Evicts before the number moves on; the other way round, everything just drawn would count as
// old.
void TextureCache::EndFrame() {
  Evict();
  ++frame_;
  // Drops streaks that are already broken, in batches to spare a scan each frame. When the number
  // becomes 64, a look last wanted in frame 61 goes (63 < 64) and one from 62 stays.
  if (frame_ % 64 == 0) {
    std::erase_if(streaks_,
                  [this](const auto& item) { return item.second.lastFrame + 2 < frame_; });
  }
}

}  // namespace gm
