/*
 * Finds which pixels must be redrawn when one list of draws replaces another. Compare pairs equal
 * draws of the two lists through an index sorted by digest, and the rectangles of the unpaired
 * ones, old and new, go into a region of at most kMax disjoint rectangles. The order of calls is
 * Begin, Add for each draw in drawing order, Compare, then Shown, which swaps the two lists that
 * Compare reads.
 */
#include "engine/render/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

long long AreaOf(const PixelRect& r) { return r.Empty() ? 0 : static_cast<long long>(r.Width()) * r.Height(); }

// The far edges are exclusive: x ranges 0 to 4 and 4 to 8 only touch, and stay separate.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

void MixIn(std::uint64_t& h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  h *= 0xff51afd7ed558ccdULL;
}

// The digest rejects most candidates cheaply; the fields still decide, as different draws can
// share a digest.
bool SameDraw(const ShownDraw& a, const ShownDraw& b) {
  return a.digest == b.digest && a.texture == b.texture && a.textureVersion == b.textureVersion &&
         a.pass == b.pass && SameKey(a.key, b.key);
}

}  // namespace

void PixelRegion::Add(const PixelRect& r) {
  if (r.Empty()) return;
  PixelRect grown = r;
  // Whatever the new one overlaps joins it, and what the union then overlaps, in turn.
  for (bool merged = true; merged;) {
    merged = false;
    for (int i = 0; i < count_; ++i) {
      if (!Overlap(rects_[i], grown)) continue;
      grown = grown.United(rects_[i]);
      rects_[i] = rects_[--count_];
      merged = true;
      // The scan starts over because the grown rectangle may now reach ones already passed; each
      // merge lowers count_, so this ends.
      break;
    }
  }
  if (count_ < kMax) {
    rects_[count_++] = grown;
    return;
  }
  // Full: joined to the one whose union with it is the smallest growth.
  int best = 0;
  long long bestGrowth = 0;
  for (int i = 0; i < count_; ++i) {
    // Pixels the union covers that neither rectangle does: 2 x 2 squares at x 0 and x 4 give 12 -
    // 4 - 4 = 4.
    const long long growth = AreaOf(rects_[i].United(grown)) - AreaOf(rects_[i]) - AreaOf(grown);
    if (i == 0 || growth < bestGrowth) {
      best = i;
      bestGrowth = growth;
    }
  }
  const PixelRect joined = rects_[best].United(grown);
  // Frees a slot first, so the nested call finds room and goes no deeper.
  rects_[best] = rects_[--count_];
  Add(joined);  // it may now overlap others
}

void PixelRegion::Add(const PixelRegion& o) {
  for (int i = 0; i < o.count_; ++i) Add(o.rects_[i]);
}

PixelRect PixelRegion::Bounds() const {
  PixelRect b;
  for (int i = 0; i < count_; ++i) b = b.United(rects_[i]);
  return b;
}

long long PixelRegion::Area() const {
  long long a = 0;
  for (int i = 0; i < count_; ++i) a += AreaOf(rects_[i]);
  return a;
}

std::uint64_t DigestOf(const ShownDraw& d) {
  std::uint64_t h = 0;
  std::uint64_t words[sizeof(Instance) / 8];
  std::memcpy(words, &d.key.in, sizeof words);
  for (std::uint64_t w : words) MixIn(h, w);
  MixIn(h, static_cast<std::uint64_t>(d.key.mesh.index) << 32 | d.key.mesh.generation);
  MixIn(h, d.key.meshVersion);
  MixIn(h, static_cast<std::uint64_t>(d.key.kind) << 8 | static_cast<std::uint64_t>(d.pass));
  MixIn(h, static_cast<std::uint64_t>(d.texture.index) << 32 | d.texture.generation);
  MixIn(h, d.textureVersion);
  return h;
}

void ShownDraws::Add(const ItemKey& key, ObjectId texture, std::uint64_t textureVersion, Pass pass,
                      const PixelRect& rect) {
  ShownDraw& d = current_.emplace_back();
  d.key = key;
  d.texture = texture;
  d.textureVersion = textureVersion;
  d.pass = pass;
  d.rect = rect;
  // Comes last, since it reads the fields set above.
  d.digest = DigestOf(d);
}

void ShownDraws::Compare(PixelRegion& changed) {
  byDigest_.clear();
  for (std::uint32_t i = 0; i < shown_.size(); ++i) byDigest_.push_back({shown_[i].digest, i});
  std::sort(byDigest_.begin(), byDigest_.end(), [](const Slot& a, const Slot& b) {
    // Ties go by index, so identical draws are paired earliest first.
    return a.digest != b.digest ? a.digest < b.digest : a.index < b.index;
  });
  used_.assign(shown_.size(), 0);
  // The draws matched keep the shown order: each one's shown place comes after the last
  // matched one's. A draw that would break it counts as changed.
  long long last = -1;
  // With A B C shown and B A C now, B takes place 1, A at place 0 is refused, and C takes place 2.
  for (const ShownDraw& d : current_) {
    auto it = std::lower_bound(byDigest_.begin(), byDigest_.end(), d.digest,
                               [](const Slot& s, std::uint64_t digest) { return s.digest < digest; });
    bool matched = false;
    for (; it != byDigest_.end() && it->digest == d.digest; ++it) {
      if (used_[it->index] || static_cast<long long>(it->index) <= last || !SameDraw(shown_[it->index], d)) continue;
      used_[it->index] = 1;
      last = it->index;
      matched = true;
      break;
    }
    if (!matched) changed.Add(d.rect);
  }
  // An unpaired shown draw must also be cleared from its old place.
  for (size_t i = 0; i < shown_.size(); ++i)
    if (!used_[i]) changed.Add(shown_[i].rect);
}

}  // namespace engine
