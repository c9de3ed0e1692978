#pragma once
// What differs between the frame the frame target holds and the next one, so that only
// that is redrawn: a few rectangles (an object moving on one side of the screen and a
// button wobbling on the other are two small parts, not one that spans the screen between
// them), and a picture's draws matched against the ones it shows. A software rasteriser
// pays for every redrawn pixel; a draw that merely stays over the kept layer (a shadow)
// covers the same pixels as before and need not be redrawn.
#include <cstdint>
#include <vector>

#include "engine/platform/pixel_rect.h"
#include "engine/render/draw_queue.h"

namespace engine {

// Up to kMax rectangles that do not overlap; what overlaps is merged, and past kMax the two
// whose union grows least.
class PixelRegion {
 public:
  static constexpr int kMax = 8;
  void Clear() { count_ = 0; }
  void Add(const PixelRect& r);
  void Add(const PixelRegion& o);
  bool Empty() const { return count_ == 0; }
  int Count() const { return count_; }
  const PixelRect& operator[](int i) const { return rects_[i]; }
  PixelRect Bounds() const;
  long long Area() const;

 private:
  PixelRect rects_[kMax];
  int count_ = 0;
};

// One draw as the pixels see it: what its vertices are made from, the texture and pass it
// is drawn with, and the screen rectangle it can touch.
struct ShownDraw {
  ItemKey key;
  ObjectId texture;
  std::uint64_t textureVersion = 0;
  Pass pass = Pass::Opaque;
  PixelRect rect;
  std::uint64_t digest = 0;  // of all of the above but the rectangle (which follows from it)
};
std::uint64_t DigestOf(const ShownDraw& d);

// A picture's draws (the kept layer's, or those over it in the frame target), this frame's
// and the ones the picture shows.
class ShownDraws {
 public:
  // This frame's, in drawing order; emptied by Begin.
  void Begin() { current_.clear(); }
  void Add(const ItemKey& key, ObjectId texture, std::uint64_t textureVersion, Pass pass, const PixelRect& rect);
  // Adds to `changed` where this frame's draws can differ from the shown ones (with the same
  // camera and light, and what lies under them the same): the place of every draw that is
  // new, gone or changed, and of every one drawn in another order relative to the others.
  // Elsewhere the same draws cover each pixel in the same order, so it comes out the same.
  void Compare(PixelRegion& changed);
  // The picture now shows this frame's draws.
  void Shown() { shown_.swap(current_); }
  // Nothing shown is known (the next Compare finds everything new).
  void Forget() { shown_.clear(); }

 private:
  std::vector<ShownDraw> shown_, current_;
  struct Slot {
    std::uint64_t digest;
    std::uint32_t index;
  };
  std::vector<Slot> byDigest_;  // reused by Compare
  std::vector<std::uint8_t> used_;
};

}  // namespace engine
