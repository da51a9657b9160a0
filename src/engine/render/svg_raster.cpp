/*
 * Turns SVG text into SDL surfaces of an exact pixel size: whole, one area, or in bands that are
 * joined afterwards. An area is picked by rewriting the root tag: SvgFramed gives it a viewBox
 * that covers just that area, and Load passes the text to SDL_image. Pictures are drawn in their
 * own proportions first, and StretchedTo brings them to the size asked for. For bands, Plan fixes
 * the row edges, Rasterise draws one band from them, and Join copies the rows together and frees
 * the bands.
 */
#include "engine/render/svg_raster.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/svg_size.h"

namespace gm {

namespace {

// The part of the root's user space that fills the picture, placed as the loader places the
// viewBox in the picture's width and height: stretched to fill it unless preserveAspectRatio
// asks otherwise.
SvgBox PictureUserBox(const SvgRoot& root, Vec2 size) {
  const std::optional<SvgBox> box = SvgViewBox(root);
  if (!box) return {0, 0, size.x, size.y};
  // A missing attribute counts as "none" here, so the viewBox alone fills the picture.
  const std::string_view aspect = root.Find("preserveAspectRatio").value_or("none");
  if (aspect.find("none") != std::string_view::npos) return *box;
  const bool slice = aspect.find("slice") != std::string_view::npos;
  const float sx = size.x / box->w;
  const float sy = size.y / box->h;
  // "slice" takes the larger scale and crops; otherwise the smaller one leaves blank space. A 100
  // x 50 viewBox in a 200 x 200 picture has scales 2 and 4: at 2 the picture spans 100 x 100
  // units, and centring moves its top 25 units above the viewBox.
  const float s = slice ? std::max(sx, sy) : std::min(sx, sy);
  const auto align = [&aspect](std::string_view min, std::string_view max) {
    if (aspect.find(min) != std::string_view::npos) return 0.0f;
    if (aspect.find(max) != std::string_view::npos) return 1.0f;
    return 0.5f;
  };
  const float w = size.x / s;
  const float h = size.y / s;
  return {box->x + (box->w - w) * align("xMin", "xMax"),
          box->y + (box->h - h) * align("YMin", "YMax"), w, h};
}

// The attributes SvgFramed writes anew; leaving the old ones in would give the tag the same
// attribute twice, which XML forbids.
bool Replaced(std::string_view name) {
  return name == "width" || name == "height" || name == "viewBox" || name == "preserveAspectRatio";
}

}  // namespace

std::optional<std::string> SvgFramed(std::string_view document, int width, int height,
                                     const PictureArea& area) {
  const std::optional<SvgRoot> root = ReadSvgRoot(document);
  if (!root) return std::nullopt;
  const std::optional<Vec2> size = SvgSize(*root);
  if (!size) return std::nullopt;
  const SvgBox user = PictureUserBox(*root, *size);
  std::string out;
  out.reserve(document.size() + 128);
  out.append(document.substr(0, root->nameEnd));
  std::size_t copied = root->nameEnd;
  // Copies the text between the replaced attributes unchanged. This relies on the attributes being
  // in document order; `copied` marks how far the document has been dealt with.
  for (const SvgRoot::Attribute& a : root->attributes) {
    if (!Replaced(a.name)) continue;
    out.append(document.substr(copied, a.begin - copied));
    copied = a.end;
  }
  out.append(document.substr(copied, root->tagEnd - copied));
  // Fractions of the picture become user units: the right half of a 0 0 100 50 box gets the
  // viewBox 50 0 50 50. "none" makes that box fill the pixels exactly on both axes.
  out += fmt::format(R"( width="{}" height="{}" viewBox="{} {} {} {}" preserveAspectRatio="none")",
                     width, height, user.x + area.x * user.w, user.y + area.y * user.h,
                     area.w * user.w, area.h * user.h);
  out.append(document.substr(root->tagEnd));
  return out;
}

namespace {

SDL_Surface* Load(std::string_view document, int width, int height) {
  // SDL reads the document in place, without a copy, so the text must stay alive until the stream
  // is closed. The loader leaves the stream open, so it is closed here whether or not loading
  // worked.
  SDL_RWops* rw = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return surface;
}

// The surface stretched to width x height (linearly, as a stretched picture looks); frees it.
SDL_Surface* StretchedTo(SDL_Surface* surface, int width, int height) {
  // A null surface passes straight through, so callers can hand over a failed load unchecked.
  if (!surface || (surface->w == width && surface->h == height)) return surface;
  // The linear stretch works only between 32-bit surfaces of one format, so the target takes the
  // source's.
  SDL_Surface* stretched =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format);
  if (stretched && SDL_SoftStretchLinear(surface, nullptr, stretched, nullptr) != 0) {
    SDL_FreeSurface(stretched);
    stretched = nullptr;
  }
  SDL_FreeSurface(surface);
  return stretched;
}

}  // namespace

SDL_Surface* RasteriseSvg(std::string_view document, int width, int height,
                          const PictureArea& area) {
  if (width <= 0 || height <= 0) {
    SDL_SetError("a picture needs a size above 0, not %dx%d", width, height);
    return nullptr;
  }
  const std::optional<SvgRoot> root = ReadSvgRoot(document);
  const std::optional<Vec2> size = root ? SvgSize(*root) : std::nullopt;
  if (!size) {
    SDL_SetError("not an SVG picture with a size");
    return nullptr;
  }
  // Drawn in the picture's own shape, as the loader draws it: a picture stretched one way is
  // stretched after rasterising, so that its outlines stretch with it.
  const float sx = static_cast<float>(width) / (area.w * size->x);
  const float sy = static_cast<float>(height) / (area.h * size->y);
  // The smaller scale keeps the drawing within the size asked for. The left half of a 200 x 50
  // picture, wanted at 200 x 200, has scales 2 and 4: it is drawn at 200 x 100, then stretched to
  // twice its height.
  const float s = std::min(sx, sy);
  SDL_Surface* surface = nullptr;
  if (area.whole()) {
    surface = Load(document, width, height);
  } else {
    // A very thin area could round to 0 pixels, so each side gets at least one.
    const int w = std::max(1, static_cast<int>(std::lround(area.w * size->x * s)));
    const int h = std::max(1, static_cast<int>(std::lround(area.h * size->y * s)));
    if (const auto framed = SvgFramed(document, w, h, area)) surface = Load(*framed, w, h);
  }
  return StretchedTo(surface, width, height);
}

std::optional<SvgBands> SvgBands::Plan(std::string_view document, int width, int height,
                                       int bands) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const std::optional<Vec2> size = SvgSize(document);
  if (!size || !(size->x > 0) || !(size->y > 0)) return std::nullopt;
  SvgBands plan;
  plan.width_ = width;
  plan.height_ = height;
  plan.size_ = *size;
  // In its own shape, as RasteriseSvg draws it before stretching.
  plan.scale_ = std::min(static_cast<float>(width) / size->x, static_cast<float>(height) / size->y);
  plan.drawnW_ = std::max(1, static_cast<int>(std::lround(size->x * plan.scale_)));
  plan.drawnH_ = std::max(1, static_cast<int>(std::lround(size->y * plan.scale_)));
  // No more bands than rows, so that each band has at least one row.
  bands = std::clamp(bands, 1, plan.drawnH_);
  // Neighbouring bands share an edge and the last edge is drawnH_ exactly: 10 rows in 3 bands give
  // 0, 3, 6, 10.
  for (int i = 0; i <= bands; ++i) plan.rows_.push_back(plan.drawnH_ * i / bands);
  return plan;
}

// Reads the plan without changing it, so threads can each draw a band of the same plan. `band`
// must lie between 0 and count() - 1.
SDL_Surface* SvgBands::Rasterise(std::string_view document, int band) const {
  const int from = rows_[static_cast<std::size_t>(band)];
  const int rows = rows_[static_cast<std::size_t>(band) + 1] - from;
  // The band's part of the picture, at the picture's scale on both axes.
  const PictureArea area{0, static_cast<float>(from) / (scale_ * size_.y),
                         static_cast<float>(drawnW_) / (scale_ * size_.x),
                         static_cast<float>(rows) / (scale_ * size_.y)};
  // The area can reach slightly past the picture, because the drawn size was rounded: at scale 0.5
  // a height of 33 is 16.5 rows, drawn as 17. Dividing by the scale rather than by the rounded
  // size keeps the bands in line with each other.
  const std::optional<std::string> framed = SvgFramed(document, drawnW_, rows, area);
  if (!framed) {
    SDL_SetError("not an SVG picture with a size");
    return nullptr;
  }
  return Load(*framed, drawnW_, rows);
}

// `bands` may hold at most count() surfaces, since the edge after each one is read as well.
SDL_Surface* SvgBands::Join(std::vector<SDL_Surface*>& bands) const {
  SDL_Surface* whole = nullptr;
  if (!bands.empty() && bands.front()) {
    whole = SDL_CreateRGBSurfaceWithFormat(0, drawnW_, drawnH_, 32, bands.front()->format->format);
  }
  for (std::size_t i = 0; whole && i < bands.size(); ++i) {
    const SDL_Surface* band = bands[i];
    // One missing band, or one in another pixel format, fails the whole picture, as the rows are
    // copied as raw bytes.
    if (!band || band->format->format != whole->format->format) {
      SDL_FreeSurface(whole);
      whole = nullptr;
      break;
    }
    const int top = rows_[i];
    // Copies no more than both surfaces hold, should a band come out at another size than planned.
    const int rows = std::min(band->h, rows_[i + 1] - top);
    const auto bytes = static_cast<std::size_t>(std::min(band->w, drawnW_)) * 4;
    for (int y = 0; y < rows; ++y) {
      // Row by row, because the two surfaces may have different pitches.
      std::memcpy(
          static_cast<Uint8*>(whole->pixels) + static_cast<std::ptrdiff_t>(top + y) * whole->pitch,
          static_cast<const Uint8*>(band->pixels) + static_cast<std::ptrdiff_t>(y) * band->pitch,
          bytes);
    }
  }
  // Runs after a failure too, so the caller's surfaces are freed on every path; the null entries
  // keep them from being freed twice.
  for (SDL_Surface*& band : bands) {
    SDL_FreeSurface(band);
    band = nullptr;
  }
  return StretchedTo(whole, width_, height_);
}

}  // namespace gm
