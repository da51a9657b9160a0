#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/draw_quad.h"
#include "engine/render/raster_ops.h"
#include "engine/render/sprite.h"
#include "engine/render/svg_raster.h"
#include "engine/render/texture_cache.h"

namespace gm::test {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// 0xAARRGGBB of a pixel of a surface in the loader's byte order (R first).
Uint32 PixelOf(const SDL_Surface& s, int x, int y) {
  const Uint32 p = static_cast<const Uint32*>(s.pixels)[y * s.pitch / 4 + x];
  return (p & 0xFF00FF00u) | (p & 0xFF) << 16 | (p >> 16 & 0xFF);
}

int ChannelGap(Uint32 a, Uint32 b) {
  int gap = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    gap = std::max(
        gap, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
  }
  return gap;
}

// A 40 x 20 picture: red left half, blue right half.
std::string Halves() {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect width='20' "
         "height='20' fill='#ff0000'/><rect x='20' width='20' height='20' fill='#0000ff'/></svg>";
}

// A 40 x 20 picture: red left half with a green circle, blue right half, a dark outline.
std::string Picture(const std::string& rootExtra = "") {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' " + rootExtra +
         "><rect width='20' height='20' fill='#ff0000'/><rect x='20' width='20' height='20' "
         "fill='#0000ff'/><circle cx='10' cy='10' r='6' fill='#00ff00'/><rect x='1.5' y='1.5' "
         "width='37' height='17' fill='none' stroke='#102030' stroke-width='3'/></svg>";
}

TEST(SvgRaster, APartOfAPictureMatchesThatPartOfTheWholePicture) {
  struct Case {
    const char* name;
    std::string svg;
  };
  // The same picture written three ways: the part must land on the same pixels each time.
  const std::vector<Case> cases = {
      {"no viewBox", Picture()},
      {"viewBox", Picture("viewBox='0 0 40 20'")},
      {"viewBox of another shape",
       "<svg xmlns='http://www.w3.org/2000/svg' width='40' "
       "height='20' viewBox='-10 0 60 40'><rect width='20' "
       "height='20' fill='#ff0000'/></svg>"},
  };
  const PictureArea areas[] = {{0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 0.5f}, {0.25f, 0.25f, 0.5f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Surface whole(RasteriseSvg(c.svg, 400, 200));
    ASSERT_TRUE(whole) << SDL_GetError();
    ASSERT_EQ(whole->w, 400);
    ASSERT_EQ(whole->h, 200);
    for (const PictureArea& a : areas) {
      SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " " << a.w << "x" << a.h);
      const int w = static_cast<int>(a.w * 400);
      const int h = static_cast<int>(a.h * 200);
      const Surface part(RasteriseSvg(c.svg, w, h, a));
      ASSERT_TRUE(part) << SDL_GetError();
      ASSERT_EQ(part->w, w);
      ASSERT_EQ(part->h, h);
      int worst = 0;
      for (int y = 2; y < h - 2; ++y) {
        for (int x = 2; x < w - 2; ++x) {
          worst = std::max(worst, ChannelGap(PixelOf(*part, x, y),
                                             PixelOf(*whole, x + static_cast<int>(a.x * 400),
                                                     y + static_cast<int>(a.y * 200))));
        }
      }
      EXPECT_LE(worst, 40);
    }
  }
}

TEST(SvgRaster, ADifferentShapeIsDrawnAtExactlyTheAskedSize) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{40, 20}, {100, 20}, {30, 60}}) {
    const Surface s(RasteriseSvg(Halves(), w, h));
    ASSERT_TRUE(s) << SDL_GetError();
    EXPECT_EQ(s->w, w);
    EXPECT_EQ(s->h, h);
    EXPECT_EQ(PixelOf(*s, w / 4, h / 2) & 0xFFFFFF, 0xFF0000u) << w << "x" << h;
    EXPECT_EQ(PixelOf(*s, w * 3 / 4, h / 2) & 0xFFFFFF, 0x0000FFu) << w << "x" << h;
  }
  EXPECT_EQ(RasteriseSvg("<rect/>", 10, 10), nullptr);
  EXPECT_EQ(RasteriseSvg(Picture(), 0, 10), nullptr);
}

TEST(SvgRaster, APictureMadeInBandsIsThePictureMadeWhole) {
  // Its own shape, a scale that is not whole, stretched wide, and more bands than rows.
  const std::vector<std::pair<int, int>> sizes = {{400, 200}, {437, 219}, {500, 200}, {60, 3}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const Surface whole(RasteriseSvg(Picture(), w, h));
    ASSERT_TRUE(whole) << SDL_GetError();
    const auto plan = SvgBands::Plan(Picture(), w, h, 7);
    ASSERT_TRUE(plan);
    std::vector<SDL_Surface*> bands;
    for (int i = 0; i < plan->count(); ++i) bands.push_back(plan->Rasterise(Picture(), i));
    const Surface joined(plan->Join(bands));
    ASSERT_TRUE(joined) << SDL_GetError();
    ASSERT_EQ(joined->w, w);
    ASSERT_EQ(joined->h, h);
    ASSERT_EQ(joined->format->format, whole->format->format);
    int worst = 0;
    int apart = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int gap = ChannelGap(PixelOf(*joined, x, y), PixelOf(*whole, x, y));
        worst = std::max(worst, gap);
        apart += gap > 8;
      }
    }
    // Antialiasing may step where an edge meets a band's border; nothing else moves.
    EXPECT_LE(worst, 64);
    EXPECT_LE(apart, w * h / 200);
  }
  EXPECT_FALSE(SvgBands::Plan("<svg/>", 10, 10, 2));
  EXPECT_FALSE(SvgBands::Plan(Picture(), 0, 10, 2));
}

TEST(SvgRaster, FramingRewritesOnlyTheRootsSize) {
  const auto framed = SvgFramed(
      "<?xml version='1.0'?><svg id='a' width='40' height='20' viewBox='0 0 40 20' "
      "preserveAspectRatio='xMinYMin' class='b'><svg width='1' height='1'/></svg>",
      80, 10, {0.5f, 0, 0.5f, 1});
  ASSERT_TRUE(framed);
  EXPECT_EQ(*framed,
            "<?xml version='1.0'?><svg id='a'     class='b' width=\"80\" height=\"10\" "
            "viewBox=\"20 0 20 20\" preserveAspectRatio=\"none\"><svg width='1' "
            "height='1'/></svg>");
  EXPECT_FALSE(SvgFramed("<svg width='4' height='4'", 1, 1, {}));
}

TEST(TintedPixels, MirrorsTintsAndTurnsToTheRenderersOrder) {
  Surface base(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ABGR8888));
  auto* px = static_cast<Uint32*>(base->pixels);
  const int row = base->pitch / 4;
  // Bytes R, G, B, A from the low end.
  px[0] = 0xFF0000FFu;        // red
  px[1] = 0xFFFF0000u;        // blue
  px[row] = 0x80FFFFFFu;      // half-transparent white
  px[row + 1] = 0xFF00FF00u;  // green
  std::vector<std::uint32_t> out;
  EXPECT_FALSE(TintedPixels(*base, false, false, kWhite, out));
  EXPECT_EQ(out, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF0000FFu, 0x80FFFFFFu, 0xFF00FF00u}));
  TintedPixels(*base, true, true, 0x80FF8000u, out);
  EXPECT_EQ(out, (std::vector<std::uint32_t>{0x80008000u, 0x40FF8000u, 0x80000000u, 0x80FF0000u}));
  px[row] = 0xFFFFFFFFu;
  EXPECT_TRUE(TintedPixels(*base, false, false, 0xFF808080u, out));
}

// A cache over a software renderer with a small budget.
class CacheTest : public testing::Test {
 protected:
  void SetUp() override {
    target_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    renderer_ = SDL_CreateSoftwareRenderer(target_.get());
    ASSERT_NE(renderer_, nullptr);
    log_.SetEcho(false);
    for (int i = 0; i < 4; ++i) {
      auto s = std::make_unique<Sprite>();
      s->name = "p" + std::to_string(i);
      s->svg = Picture();
      s->pixelSize = {40, 20};
      s->index = i;
      sprites_.push_back(std::move(s));
    }
  }
  void TearDown() override {
    cache_.reset();
    SDL_DestroyRenderer(renderer_);
  }
  TextureCache& Cache(std::size_t budget,
                      TextureCache::Threads threads = TextureCache::Threads::kWorkers) {
    cache_ = std::make_unique<TextureCache>(renderer_, log_, budget, threads);
    return *cache_;
  }
  // One frame that draws each sprite in `looks` and reports what each was drawn with.
  std::vector<PictureTexture> Frame(const std::vector<std::pair<int, PictureLook>>& looks) {
    for (const auto& [i, look] : looks) cache_->Want(*sprites_[i], look);
    cache_->StartRasterising();
    cache_->FinishRasterising();
    std::vector<PictureTexture> found;
    for (const auto& [i, look] : looks) found.push_back(cache_->Find(*sprites_[i], look));
    cache_->EndFrame();
    return found;
  }
  static PictureLook Look(int w, int h, Argb tint = kWhite) {
    PictureLook l;
    l.width = w;
    l.height = h;
    l.tint = tint;
    return l;
  }

  std::vector<std::unique_ptr<Sprite>> sprites_;
  Log log_;
  SDL_Renderer* renderer_ = nullptr;

 private:
  Surface target_;
  std::unique_ptr<TextureCache> cache_;
};

TEST_F(CacheTest, KeepsWithinItsBudgetDroppingWhatWasDrawnLongestAgo) {
  // Each picture costs one copy of its pixels: 100 x 50 x 4 = 20,000 bytes.
  TextureCache& cache = Cache(50000);
  for (int i = 0; i < 4; ++i) {
    const auto found = Frame({{i, Look(100, 50)}});
    ASSERT_TRUE(found[0].texture);
    EXPECT_EQ(found[0].look, Look(100, 50));
    EXPECT_LE(cache.bytes(), cache.budget());
  }
  EXPECT_EQ(cache.rasterised(), 4u);
  // The last two are kept; the first was dropped and is rasterised again.
  Frame({{3, Look(100, 50)}, {2, Look(100, 50)}});
  EXPECT_EQ(cache.rasterised(), 4u);
  Frame({{0, Look(100, 50)}});
  EXPECT_EQ(cache.rasterised(), 5u);
}

// A picture's pixels are held once: its raster goes when it becomes a texture, and a mirrored
// look asked for later is made from that texture, not rasterised again.
TEST_F(CacheTest, KeepsOneCopyOfAPictureAndMakesLaterLooksFromIt) {
  TextureCache& cache = Cache(TextureCache::kDefaultBudget);
  ASSERT_TRUE(Frame({{0, Look(40, 20)}})[0].texture);
  EXPECT_EQ(cache.bytes(), 40u * 20 * 4);
  PictureLook mirrored = Look(40, 20);
  mirrored.flipX = true;
  PictureTexture found;
  for (int i = 0; i < 4; ++i) found = Frame({{0, mirrored}})[0];
  ASSERT_EQ(found.look, mirrored);
  EXPECT_EQ(cache.rasterised(), 1u);
  EXPECT_EQ(cache.bytes(), 2u * 40 * 20 * 4);
  // Its pixels are the picture's, mirrored.
  SDL_SetTextureBlendMode(found.texture, SDL_BLENDMODE_NONE);
  const SDL_Rect at{0, 0, 40, 20};
  ASSERT_EQ(SDL_RenderCopy(renderer_, found.texture, nullptr, &at), 0);
  std::vector<Uint32> drawn(40 * 20);
  ASSERT_EQ(SDL_RenderReadPixels(renderer_, &at, SDL_PIXELFORMAT_ARGB8888, drawn.data(), 40 * 4),
            0);
  Surface made(RasteriseSvg(Picture(), 40, 20));
  ASSERT_TRUE(made);
  std::vector<std::uint32_t> expected;
  TintedPixels(*made, true, false, kWhite, expected);
  EXPECT_EQ(drawn, expected);
}

// A turned picture drawn through a scratch texture looks as SDL's triangles draw it: the texel
// under each pixel's centre, give or take one along the edges.
TEST_F(CacheTest, ATurnedPictureLooksAsTrianglesDrawIt) {
  struct Case {
    float degrees;
    bool mirrored;
    Argb tint;
    float fill;  // the part of its width shown
  };
  TextureCache& cache = Cache(TextureCache::kDefaultBudget);
  const PixelRect clip{0, 0, 64, 64};
  for (const Case& k :
       {Case{5, false, kWhite, 1}, Case{30, false, kWhite, 1}, Case{-70, true, kWhite, 1},
        Case{90, false, 0xC0FF8040u, 1}, Case{15, false, kWhite, 0.6f}}) {
    // 40 x 20 about (32, 32), y down; corners bottom left, bottom right, top right, top left.
    const float a = k.degrees * 3.14159265f / 180;
    const auto at = [&](float x, float y) {
      const float fx = k.mirrored ? -x : x;
      return SDL_FPoint{32 + fx * std::cos(a) - y * std::sin(a),
                        32 + fx * std::sin(a) + y * std::cos(a)};
    };
    const Quad quad{at(-20, 10), at(20, 10), at(20, -10), at(-20, -10)};
    const auto placed = PlacePicture(quad, {0, 0, k.fill, 1}, k.tint, clip, MaxWhole(clip, 4096));
    ASSERT_TRUE(placed);
    ASSERT_FALSE(placed->upright) << k.degrees;
    for (int i = 0; i < 4; ++i) Frame({{0, placed->look}});
    const PictureTexture found = cache.Find(*sprites_[0], placed->look);
    ASSERT_TRUE(found.texture);
    std::vector<Uint32> drawn[2];
    for (int way = 0; way < 2; ++way) {
      SDL_SetRenderDrawColor(renderer_, 20, 40, 60, 255);
      SDL_RenderClear(renderer_);
      if (way == 0) {
        DrawByTriangles(renderer_, *placed, found, clip);
      } else {
        ASSERT_TRUE(DrawTurned(renderer_, cache, *placed, found, clip));
      }
      drawn[way].resize(64 * 64);
      ASSERT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                     drawn[way].data(), 64 * 4),
                0);
    }
    int apart = 0;
    int covered = 0;
    for (std::size_t i = 0; i < drawn[0].size(); ++i) {
      covered += drawn[0][i] != 0xFF142830u ? 1 : 0;
      apart += ChannelGap(drawn[0][i], drawn[1][i]) > 8 ? 1 : 0;
    }
    EXPECT_GT(covered, 200) << k.degrees;
    // Pixels along its edges and the edges within it may take the next texel (SDL's fixed point
    // rounds otherwise): under a fifth of it. A wrong mirror or turn would be half of it.
    EXPECT_LT(apart, covered / 5) << k.degrees << "° mirrored " << k.mirrored;
  }
}

TEST_F(CacheTest, ALookThatKeepsChangingIsDrawnFromTheNearestUntilItSettles) {
  TextureCache& cache = Cache(TextureCache::kDefaultBudget);
  ASSERT_EQ(Frame({{0, Look(80, 40)}})[0].look, Look(80, 40));
  // Growing every frame: no raster per frame, the one made stands in.
  for (int w = 82; w < 120; w += 2) {
    const auto found = Frame({{0, Look(w, w / 2)}});
    ASSERT_TRUE(found[0].texture);
    EXPECT_EQ(found[0].look, Look(80, 40)) << w;
  }
  EXPECT_EQ(cache.rasterised(), 1u);
  // A size within a pixel of one made is that one.
  EXPECT_EQ(Frame({{0, Look(81, 41)}})[0].look, Look(80, 40));
  // Held for a few frames, the new size gets its own raster.
  PictureTexture last;
  for (int i = 0; i < 4; ++i) last = Frame({{0, Look(120, 60)}})[0];
  EXPECT_EQ(last.look, Look(120, 60));
  EXPECT_EQ(cache.rasterised(), 2u);
  // A smaller size, which the larger raster shows shrunk, holds for half a second before it
  // gets its own.
  for (int i = 0; i < 29; ++i) last = Frame({{0, Look(100, 50)}})[0];
  EXPECT_EQ(last.look, Look(120, 60));
  EXPECT_EQ(cache.rasterised(), 2u);
  last = Frame({{0, Look(100, 50)}})[0];
  EXPECT_EQ(last.look, Look(100, 50));
  EXPECT_EQ(cache.rasterised(), 3u);
  // A new tint is drawn by modulating the untinted look until it holds, then baked in from
  // the raster already made.
  EXPECT_EQ(Frame({{0, Look(120, 60, 0xFF808080u)}})[0].look, Look(120, 60));
  for (int i = 0; i < 3; ++i) last = Frame({{0, Look(120, 60, 0xFF808080u)}})[0];
  EXPECT_EQ(last.look, Look(120, 60, 0xFF808080u));
  EXPECT_EQ(cache.rasterised(), 3u);
}

class CacheThreadsTest : public CacheTest,
                         public testing::WithParamInterface<TextureCache::Threads> {};

TEST_P(CacheThreadsTest, APictureAskedForAheadIsDrawnTheFirstTimeItShows) {
  TextureCache& cache = Cache(TextureCache::kDefaultBudget, GetParam());
  // Large enough to be made in bands, and more than the threads at once.
  for (int i = 0; i < 4; ++i) cache.Warm(*sprites_[i], 1200, 600);
  cache.StartRasterising();
  cache.FinishRasterising();
  cache.EndFrame();
  // Shown before the background is done, or after: the frame waits for its own picture.
  for (int i = 3; i >= 0; --i) {
    const auto found = Frame({{i, Look(1200, 600)}});
    ASSERT_TRUE(found[0].texture) << i;
    EXPECT_EQ(found[0].look, Look(1200, 600));
  }
  EXPECT_EQ(cache.rasterised(), 4u);
  EXPECT_EQ(cache.underWay(), 0u);
  // Pictures still being made when the cache goes are let go.
  cache.Warm(*sprites_[0], 900, 450);
  cache.StartRasterising();
}

INSTANTIATE_TEST_SUITE_P(Cache, CacheThreadsTest,
                         testing::Values(TextureCache::Threads::kWorkers,
                                         TextureCache::Threads::kNone),
                         [](const auto& info) {
                           return info.param == TextureCache::Threads::kNone ? "OnTheFramesThread"
                                                                             : "OnWorkerThreads";
                         });

// Without threads, pictures asked for ahead are made a few at a time over the next frames.
TEST_F(CacheTest, WithoutThreadsPicturesAskedForAheadAreMadeOverTheNextFrames) {
  TextureCache& cache = Cache(TextureCache::kDefaultBudget, TextureCache::Threads::kNone);
  for (int i = 0; i < 4; ++i) cache.Warm(*sprites_[i], 400, 200);
  for (int frame = 0; frame < 100 && cache.underWay() > 0; ++frame) Frame({});
  EXPECT_EQ(cache.underWay(), 0u);
  EXPECT_EQ(cache.rasterised(), 4u);
  EXPECT_EQ(Frame({{2, Look(400, 200)}})[0].look, Look(400, 200));
  EXPECT_EQ(cache.rasterised(), 4u);
}

TEST_F(CacheTest, APictureThatCannotBeRasterisedIsLoggedOnceAndDrawsNothing) {
  Cache(TextureCache::kDefaultBudget);
  sprites_[1]->svg = "<svg width='0' height='0'/>";
  for (int i = 0; i < 3; ++i) {
    const auto found = Frame({{1, Look(10, 10)}, {0, Look(10, 5)}});
    EXPECT_FALSE(found[0].texture);
    EXPECT_TRUE(found[1].texture);
  }
  const auto lines = log_.TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cannot draw sprite p1"), std::string::npos) << lines[0];
  // The reason is the one its own rasterising gave, wherever that ran.
  EXPECT_NE(lines[0].find("not an SVG picture with a size"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace gm::test
