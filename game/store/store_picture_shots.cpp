/*
 * Turns the shop's catalogue into a list of shots to render, and crops a rendered image to a
 * square picture. StorePictureShots walks the products in order, picks model, appearance, trail
 * and yaw from the concrete class of each, and keeps a shot if it has both a model and a picture
 * name. The shots hold raw pointers into the database, so it has to outlive them. FitToSquare
 * works on plain RGBA bytes and knows nothing of products.
 */
#include "game/store/store_picture_shots.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/store/store_database.h"
#include "game/store/store_product.h"

using engine::Debug;
using engine::Str;

namespace {
// Position of the product among those of its type (the pedestrian's appearance index).
int IndexInType(const StoreDatabase& db, const StoreProduct& product) {
  // Counts the products of the same type that come before this one: with types 0, 2, 0, 2 the last
  // product gets 1. The match is by address, so a copy of a product is not found and gets 0, like
  // the first of its type.
  int index = 0;
  for (const auto& p : db.products) {
    if (p.get() == &product) return index;
    if (p->type == product.type) ++index;
  }
  return 0;
}

// The first car flagged as default wins, else the first car that has templates, else null. Cars
// without templates are passed over even when flagged, so a car returned here has a model for
// MiddleCar to pick.
const CarSkinProduct* DefaultCar(const StoreDatabase& db) {
  const CarSkinProduct* first = nullptr;
  for (const auto& p : db.products) {
    auto* car = dynamic_cast<const CarSkinProduct*>(p.get());
    if (!car || car->movableTemplates.empty()) continue;
    if (car->isDefault) return car;
    if (!first) first = car;
  }
  return first;
}

// Five templates give index 2, and four also give 2, the upper of the two middle ones.
std::string MiddleCar(const CarSkinProduct& car) {
  return car.movableTemplates.empty() ? std::string() : car.movableTemplates[car.movableTemplates.size() / 2];
}
}  // namespace

std::vector<std::string> StorePictureShot::Names() const {
  std::vector<std::string> names;
  if (!product) return names;
  // A name used by two of the fields is listed once, at its first place.
  for (const std::string* n : {&product->unlockedIcon, &product->lockedIcon, &product->previewSprite})
    if (!n->empty() && std::find(names.begin(), names.end(), *n) == names.end()) names.push_back(*n);
  return names;
}

std::vector<StorePictureShot> StorePictureShots(const StoreDatabase& database) {
  std::vector<StorePictureShot> shots;
  for (const auto& p : database.products) {
    StorePictureShot shot;
    shot.product = p.get();
    if (auto* car = dynamic_cast<const CarSkinProduct*>(p.get())) {
      shot.model = MiddleCar(*car);
    } else if (auto* env = dynamic_cast<const EnvironmentSkinProduct*>(p.get())) {
      // The suffix goes on a non-empty template only; otherwise "/Still" alone would pass the
      // empty-model check below.
      if (!env->skinTemplate.empty()) shot.model = env->skinTemplate + "/Still";
      shot.yaw = -20.f;
    } else if (auto* people = dynamic_cast<const PeopleSkinProduct*>(p.get())) {
      shot.model = people->skinTemplate;
      shot.appearance = IndexInType(database, *p);
      shot.yaw = -20.f;
    } else if (auto* particle = dynamic_cast<const CarParticleProduct*>(p.get())) {
      const CarSkinProduct* car = DefaultCar(database);
      shot.model = car ? MiddleCar(*car) : std::string();
      shot.trail = particle->carParticleTemplate;
      // The car comes at the camera across the picture's diagonal, its trail streaming
      // behind it towards the far corner, so car and trail fill the square.
      shot.yaw = -55.f;
      // Without its trail the shot would show just a car, so the model is cleared and the check
      // below logs and drops the product.
      if (shot.trail.empty()) shot.model.clear();
    }
    if (shot.model.empty() || shot.Names().empty()) {
      Debug::LogError(Str("[Store Database]: product ", p->id, " has no model or no picture name to capture"));
      continue;
    }
    shots.push_back(std::move(shot));
  }
  return shots;
}

std::vector<std::uint8_t> FitToSquare(const std::vector<std::uint8_t>& rgba, int w, int h, int size, float margin) {
  std::vector<std::uint8_t> out(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  // The box starts inside out; x1 is still -1 after the scan when no pixel has alpha.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] > 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0 || size < 1) return out;
  // The square around the drawn box, grown by the margin on each side.
  const float side = static_cast<float>(std::max(x1 - x0 + 1, y1 - y0 + 1)) / (1.f - 2.f * margin);
  // x1 and y1 are inclusive, hence the added 1: columns 10 to 19 have their centre at 15.
  const float cx = (static_cast<float>(x0 + x1) + 1.f) / 2.f, cy = (static_cast<float>(y0 + y1) + 1.f) / 2.f;
  const float left = cx - side / 2, top = cy - side / 2, step = side / static_cast<float>(size);
  for (int oy = 0; oy < size; ++oy)
    for (int ox = 0; ox < size; ++ox) {
      // The source pixels under this one, averaged (at least the nearest one).
      const float fx0 = left + step * static_cast<float>(ox), fy0 = top + step * static_cast<float>(oy);
      // The square can reach past the image's edge, and floor, unlike a cast, rounds those
      // negative positions down.
      const int sx0 = static_cast<int>(std::floor(fx0)), sy0 = static_cast<int>(std::floor(fy0));
      const int sx1 = std::max(sx0 + 1, static_cast<int>(std::floor(fx0 + step))),
                sy1 = std::max(sy0 + 1, static_cast<int>(std::floor(fy0 + step)));
      float sum[4] = {0, 0, 0, 0};
      int count = 0;
      for (int y = sy0; y < sy1; ++y)
        for (int x = sx0; x < sx1; ++x, ++count) {
          // Pixels outside the image still raise count in the loop header, so they weigh in as
          // transparent ones.
          if (x < 0 || y < 0 || x >= w || y >= h) continue;
          const std::uint8_t* s = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
          const float a = s[3] / 255.f;
          for (int k = 0; k < 3; ++k) sum[k] += s[k] * a;
          sum[3] += a;
        }
      if (count == 0 || sum[3] <= 0.f) continue;
      std::uint8_t* d = &out[(static_cast<size_t>(oy) * static_cast<size_t>(size) + static_cast<size_t>(ox)) * 4];
      // Colour is divided by the alpha sum but alpha by the pixel count: one opaque red and one
      // empty pixel give full red at alpha 128.
      for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>(std::lround(std::clamp(sum[k] / sum[3], 0.f, 255.f)));
      d[3] = static_cast<std::uint8_t>(std::lround(std::clamp(sum[3] / static_cast<float>(count), 0.f, 1.f) * 255.f));
    }
  return out;
}
