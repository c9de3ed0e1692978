/*
 * Supplies the shop's pictures by name, from a PNG where one loads and otherwise drawn in code
 * from the product's colours and special fields. Get looks in a shared cache, then finds a product
 * that uses the name, loads or draws the texture, wraps it in a sprite and stores both.
 * InstallResolver puts Get behind the UI's sprite lookup for the shop's atlas and passes other
 * atlases on to the resolver that was there before. The cache owns what Get returns, so sprite
 * pointers must not be used after Reset.
 */
#include "game/store/store_sprites.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>

#include "data/config_manager.h"
#include "data/ui_config.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/number_text.h"
#include "engine/core/resources.h"
#include "engine/render/png_reader.h"
#include "engine/render/texture.h"
#include "game/store/store_controller.h"
#include "game/store/store_database.h"
#include "game/store/store_product.h"

using engine::Color;
using engine::Debug;
using engine::Sprite;
using engine::Str;
using engine::Vector2;
using engine::Texture2D;

namespace store_sprites {
namespace {
// A square canvas with the few shapes the pictures are made of; coordinates are fractions
// of the side, y down.
class Canvas {
 public:
  explicit Canvas(int size) : Canvas(std::make_unique<Texture2D>(size, size)) {}
  // Draws over a picture (square or not: fractions are of each side).
  explicit Canvas(std::unique_ptr<Texture2D> texture)
      : width_(texture->width), height_(texture->height), texture_(std::move(texture)) {}

  void RoundRect(float x0, float y0, float x1, float y1, float radius, Color c) {
    Fill([&](float x, float y) {
      // The distance to the rectangle shrunk by the radius, zero inside it, so only corners are
      // cut. With x0 and y0 0 and radius 0.1, the point (0.02, 0.02) has dx and dy 0.08; 0.0128 is
      // more than 0.01, so it stays outside.
      const float dx = std::max({x0 + radius - x, 0.f, x - (x1 - radius)});
      const float dy = std::max({y0 + radius - y, 0.f, y - (y1 - radius)});
      return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= radius * radius;
    }, c);
  }
  void Rect(float x0, float y0, float x1, float y1, Color c) { RoundRect(x0, y0, x1, y1, 0.f, c); }
  void Circle(float cx, float cy, float r, Color c) {
    Fill([&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c);
  }
  // Despite its name, upperHalfOnly drops just the lower left quarter. The lower right one stays,
  // which lets the question mark's hook curve round to its stem.
  void Ring(float cx, float cy, float r, float width, Color c, bool upperHalfOnly) {
    Fill([&](float x, float y) {
      const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
      return std::fabs(d - r) <= width / 2 && (!upperHalfOnly || y <= cy || x > cx);
    }, c);
  }
  // Every pixel to a flattened light grey (alpha kept): the locked look, which the tile
  // tints darker still, keeps the shape readable without showing its colours.
  void Grey() {
    auto& px = texture_->pixels;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
      // Weighted brightness, as the eye sees green brighter than red and red brighter than blue.
      // The next step squeezes it into a narrow light range: black becomes 110 and white about
      // 238.
      const float l = 0.3f * px[i] + 0.59f * px[i + 1] + 0.11f * px[i + 2];
      px[i] = px[i + 1] = px[i + 2] = static_cast<std::uint8_t>(std::lround(std::min(255.f, 110.f + 0.5f * l)));
    }
  }
  // A white question mark in the middle, on a dark disc so it reads on any picture.
  void QuestionMark() {
    // The disc goes first, as each shape is painted over the ones before it.
    Circle(0.5f, 0.5f, 0.27f, {0.1f, 0.1f, 0.14f, 0.7f});
    const Color mark{1, 1, 1, 1};
    Ring(0.5f, 0.42f, 0.11f, 0.06f, mark, true);
    Rect(0.47f, 0.52f, 0.53f, 0.61f, mark);
    Circle(0.5f, 0.69f, 0.04f, mark);
  }
  // Gives the texture away, so the canvas must not be drawn on afterwards.
  std::unique_ptr<Texture2D> Take() { return std::move(texture_); }

 private:
  // Tests the centre of each pixel: in a width of 100, pixel 0 is at 0.005. As shapes are given in
  // fractions, the same calls fit any size, and parts beyond the edge are simply not reached.
  template <class Inside>
  void Fill(Inside inside, Color c) {
    for (int py = 0; py < height_; ++py)
      for (int px = 0; px < width_; ++px) {
        const float x = (static_cast<float>(px) + 0.5f) / static_cast<float>(width_);
        const float y = (static_cast<float>(py) + 0.5f) / static_cast<float>(height_);
        if (inside(x, y)) Blend(px, py, c);
      }
  }
  // Source-over, so a see-through shape darkens what is under it and an opaque one covers it.
  void Blend(int x, int y, Color c) {
    if (c.a >= 1.f) return texture_->SetPixel(x, y, Pack(c));
    std::uint8_t* p = &texture_->pixels[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    // The resulting alpha: 0.5 over an opaque pixel stays 1, and over an empty one gives 0.5.
    const float da = p[3] / 255.f, a = c.a + da * (1.f - c.a);
    // With both layers fully transparent, the division by a below would be by zero.
    if (a <= 0.f) return;
    const float src[3] = {c.r, c.g, c.b};
    // Stored colours are not multiplied by their alpha, so the mix is divided by the new alpha;
    // over an empty pixel this gives back the shape's own colour.
    for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::lround(std::clamp((src[k] * c.a + p[k] / 255.f * da * (1.f - c.a)) / a, 0.f, 1.f) * 255.f));
    p[3] = static_cast<std::uint8_t>(std::lround(a * 255.f));
  }
  // Red goes in the top byte and alpha in the lowest: opaque red is 0xFF0000FF.
  static std::uint32_t Pack(Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
  }
  // The sizes must stay declared before texture_. Members are initialised in declaration order,
  // and the constructor reads the sizes from the pointer that it then moves into texture_.
  int width_, height_;
  std::unique_ptr<Texture2D> texture_;
};

// "0.9, 0.2, 0.1" as a colour; `fallback` when the field is absent or not three numbers.
Color FieldColour(const StoreProduct& p, const char* field, Color fallback) {
  const std::string text = p.GetSpecialFieldValue(field);
  float v[3];
  const char* s = text.data();
  const char* end = s + text.size();
  // Spaces and commas are skipped alike, so "0.9 0.2 0.1" works too. Text after the third number
  // is ignored.
  for (float& x : v) {
    while (s < end && (*s == ' ' || *s == ',')) ++s;
    auto [next, ec] = engine::FromChars(s, end, x);
    if (ec != std::errc()) return fallback;
    s = next;
  }
  return {v[0], v[1], v[2], 1.f};
}

const Color kDark{0.16f, 0.17f, 0.2f, 1.f}, kGlass{0.55f, 0.75f, 0.9f, 1.f}, kSkin{0.96f, 0.78f, 0.62f, 1.f};

void DrawCar(Canvas& c, const StoreProduct& p) {
  const Color body = FieldColour(p, "bodyColour", {0.9f, 0.25f, 0.2f, 1.f});
  const Color accent = FieldColour(p, "accentColour", {1, 1, 1, 1});
  const std::string mark = p.GetSpecialFieldValue("mark");
  // A car seen from above, nose up.
  for (float x : {0.3f, 0.64f})
    for (float y : {0.3f, 0.62f}) c.RoundRect(x, y, x + 0.06f, y + 0.12f, 0.02f, kDark);
  c.RoundRect(0.33f, 0.2f, 0.67f, 0.82f, 0.08f, body);
  c.RoundRect(0.37f, 0.34f, 0.63f, 0.44f, 0.03f, kGlass);
  c.RoundRect(0.37f, 0.62f, 0.63f, 0.7f, 0.03f, kGlass);
  if (mark == "sign") c.RoundRect(0.42f, 0.48f, 0.58f, 0.56f, 0.02f, accent);
  // The light bar has fixed red and blue halves and does not use the accent colour.
  if (mark == "lightbar") {
    c.Rect(0.38f, 0.49f, 0.5f, 0.55f, {0.95f, 0.15f, 0.15f, 1.f});
    c.Rect(0.5f, 0.49f, 0.62f, 0.55f, {0.15f, 0.35f, 0.95f, 1.f});
  }
  if (mark == "stripes")
    for (float x : {0.45f, 0.53f}) c.Rect(x, 0.2f, x + 0.03f, 0.82f, accent);
  if (mark == "rack") c.RoundRect(0.4f, 0.46f, 0.6f, 0.6f, 0.02f, accent);
  if (mark == "bumpers")
    for (float y : {0.18f, 0.81f}) c.RoundRect(0.31f, y, 0.69f, y + 0.03f, 0.015f, accent);
}

// Painted from back to front: ground, road, lane dashes, trunk, then foliage, whose first circle
// overlaps the trunk's top.
void DrawEnvironment(Canvas& c, const StoreProduct& p) {
  const Color ground = FieldColour(p, "groundColour", {0.45f, 0.72f, 0.32f, 1.f});
  const Color foliage = FieldColour(p, "foliageColour", {0.24f, 0.6f, 0.24f, 1.f});
  c.RoundRect(0.14f, 0.14f, 0.86f, 0.86f, 0.1f, ground);
  c.Rect(0.14f, 0.56f, 0.86f, 0.7f, kDark);  // a road
  for (float x : {0.22f, 0.42f, 0.62f}) c.Rect(x, 0.625f, x + 0.1f, 0.635f, {0.95f, 0.95f, 0.9f, 1.f});
  c.Rect(0.3f, 0.36f, 0.34f, 0.5f, {0.45f, 0.3f, 0.18f, 1.f});
  c.Circle(0.32f, 0.32f, 0.12f, foliage);
  c.Circle(0.66f, 0.36f, 0.09f, foliage);
}

void DrawPerson(Canvas& c, const StoreProduct& p) {
  const Color shirt = FieldColour(p, "shirtColour", {0.95f, 0.3f, 0.25f, 1.f});
  // The leading "0" lets stof accept an absent field: empty text reads as 0, and "0.8" becomes
  // "00.8", still 0.8. A result of 0 then means full height.
  const float scale = std::clamp(std::stof("0" + p.GetSpecialFieldValue("height")), 0.f, 1.f);
  const float h = scale > 0 ? scale : 1.f;
  // Full height puts the top at 0.2 and half height at 0.53, while the legs end at 0.86 in both
  // cases.
  const float top = 0.86f - 0.66f * h;  // feet stay on the ground line
  c.RoundRect(0.42f, top + 0.34f * h, 0.58f, 0.86f, 0.04f, {0.22f, 0.25f, 0.4f, 1.f});
  c.RoundRect(0.36f, top + 0.2f * h, 0.64f, top + 0.5f * h, 0.05f, shirt);
  c.Circle(0.5f, top + 0.12f * h, 0.1f * h + 0.02f, kSkin);
  // A colour that was read has alpha 1, so the fallback's alpha of 0 marks a person without a hat.
  const Color hat = FieldColour(p, "hatColour", {0, 0, 0, 0});
  if (hat.a > 0) {
    c.Rect(0.36f, top + 0.03f * h, 0.64f, top + 0.06f * h, hat);
    c.RoundRect(0.42f, top - 0.06f * h, 0.58f, top + 0.05f * h, 0.02f, hat);
  }
}

void DrawTrail(Canvas& c, const StoreProduct& p) {
  const Color trail = FieldColour(p, "trailColour", {0.75f, 0.75f, 0.78f, 1.f});
  // Puffs trailing from the lower left, growing as they go.
  for (int i = 0; i < 6; ++i) {
    // Runs from 0 to 1 over the six puffs: the first is opaque with radius 0.05 at the lower left,
    // the last half transparent with radius 0.12 at the upper right.
    const float t = static_cast<float>(i) / 5.f;
    Color k = trail;
    k.a = 1.f - 0.5f * t;
    c.Circle(0.25f + 0.5f * t, 0.72f - 0.45f * t, 0.05f + 0.07f * t, k);
  }
}

std::unique_ptr<Texture2D> Draw(const StoreProduct& p, int size, bool locked) {
  Canvas c(size);
  Color bg = p.storeBackgroundColor;
  // The catalogue's alpha is overridden, so the tile's background is opaque.
  bg.a = 1.f;
  c.RoundRect(0.04f, 0.04f, 0.96f, 0.96f, 0.14f, bg);
  switch (p.type) {
    case StoreProductType::CharacterSkin: DrawCar(c, p); break;
    case StoreProductType::EnvironmentSkin: DrawEnvironment(c, p); break;
    case StoreProductType::PeopleSkin: DrawPerson(c, p); break;
    case StoreProductType::CharacterParticleSkin: DrawTrail(c, p); break;
  }
  if (locked) {
    // Grey changes every pixel, so it has to run before the question mark, or the white mark and
    // its disc would be greyed as well.
    c.Grey();
    c.QuestionMark();
  }
  return c.Take();
}

// The sprite points at the texture beside it. Both live on the heap, so moving a Drawn leaves that
// pointer valid, and the sprite, declared last, is destroyed first.
struct Drawn {
  std::unique_ptr<Texture2D> texture;
  std::unique_ptr<Sprite> sprite;
};
std::map<std::string, Drawn>& Cache() {
  static std::map<std::string, Drawn> cache;
  return cache;
}

// Names the field for the log message. It expects a name the product uses, as anything other than
// the two icons is reported as the preview.
const char* FieldName(const StoreProduct& p, const std::string& name) {
  if (name == p.unlockedIcon) return "unlockedIcon";
  if (name == p.lockedIcon) return "lockedIcon";
  return "previewSprite";
}
}  // namespace

// An empty result means the name was refused as a resource path; Get then skips loading and draws
// the picture.
std::string PictureFile(const std::string& name) {
  if (!engine::Resources::IsResourcePath(name)) return {};
  return std::string(kFolder) + "/" + name + ".png";
}

// Works on a copy, so the picture passed in keeps its colours.
std::unique_ptr<Texture2D> Locked(const Texture2D& picture) {
  auto copy = std::make_unique<Texture2D>(picture.width, picture.height);
  copy->pixels = picture.pixels;
  Canvas c(std::move(copy));
  c.Grey();
  c.QuestionMark();
  auto locked = c.Take();
  locked->MarkChanged();
  return locked;
}

// A name used only as the preview gets the preview size; one shared with an icon is sized as the
// icon. Icons take the longer side of their category's configured size, so 240 by 180 gives 240,
// and 240 is also used without a config. The result is kept between 16 and kPreviewSize.
int PictureSize(const StoreProduct& product, const std::string& name) {
  if (name == product.previewSprite && name != product.unlockedIcon && name != product.lockedIcon) return kPreviewSize;
  const GameConfig* config = ConfigManager::GameConfig();
  Vector2 size{240, 240};
  if (config) switch (product.type) {
      case StoreProductType::CharacterSkin: size = config->carSmallImageSize; break;
      case StoreProductType::EnvironmentSkin: size = config->environmentSmallImageSize; break;
      case StoreProductType::PeopleSkin: size = config->peopleSmallImageSize; break;
      case StoreProductType::CharacterParticleSkin: size = config->particleSmallImageSize; break;
    }
  return std::clamp(static_cast<int>(std::lround(std::max(size.x, size.y))), 16, kPreviewSize);
}

Sprite* Get(const StoreDatabase& database, const std::string& name) {
  if (name.empty()) return nullptr;
  // The name alone is the key: products that share a name share one picture, made from the first
  // of them in catalogue order. A later change to the product does not show until Reset.
  if (auto it = Cache().find(name); it != Cache().end()) return it->second.sprite.get();
  for (const auto& p : database.products) {
    if (name != p->unlockedIcon && name != p->lockedIcon && name != p->previewSprite) continue;
    Drawn d;
    const std::string file = PictureFile(name);
    std::string error = file.empty() ? "\"" + name + "\" is not a path inside the assets folder" : std::string();
    if (!file.empty()) d.texture = engine::LoadPng(engine::Resources::Root() + "/" + file, &error);
    if (!d.texture) {
      // The shop still shows something that tells the products apart.
      Debug::LogWarning(Str("[Store Database]: product ", p->id, " \"", FieldName(*p, name), "\": ", error,
                            "; drawn in code instead"));
      // The locked look applies only if the name is not also the unlocked icon; a shared icon
      // stays in colour.
      d.texture = Draw(*p, PictureSize(*p, name), name == p->lockedIcon && name != p->unlockedIcon);
    }
    d.texture->name = name;
    d.sprite = std::make_unique<Sprite>();
    d.sprite->name = name;
    d.sprite->texture = d.texture.get();
    const float w = static_cast<float>(d.texture->width), h = static_cast<float>(d.texture->height);
    d.sprite->rect = {0, 0, w, h};
    // Makes the longer side one unit: a picture of 480 by 240 measures 1 by 0.5.
    d.sprite->pixelsPerUnit = std::max(w, h);
    return Cache().emplace(name, std::move(d)).first->second.sprite.get();
  }
  // No product uses the name. This result is not cached, so asking again searches the catalogue
  // again.
  return nullptr;
}

// Fills the cache ahead of use, so later requests for these names need no file reading or drawing.
// Empty and repeated names return early from Get.
void LoadAll(const StoreDatabase& database) {
  for (const auto& p : database.products)
    for (const std::string* name : {&p->unlockedIcon, &p->lockedIcon, &p->previewSprite}) Get(database, *name);
}

void InstallResolver() {
  static bool installed = false;
  // Without this guard, a second call would save our own resolver as the earlier one and add a
  // needless link to the chain.
  if (installed) return;
  installed = true;
  // Copied before the assignment below replaces it; the lambda keeps this copy to pass on entries
  // from other atlases.
  auto before = UIConfig::spriteResolver;
  UIConfig::spriteResolver = [before](const AtlasSprite& entry) -> Sprite* {
    if (entry.atlas == kAtlas) {
      // The database is fetched at each lookup, so the resolver can be installed before there is
      // one. A name missing from this atlas gives null and is not passed on to the earlier
      // resolver.
      const StoreDatabase* db = StoreController::Database();
      return db ? Get(*db, entry.sprite) : nullptr;
    }
    return before ? before(entry) : nullptr;
  };
}

// Destroys the cached sprites and textures, which leaves pointers from Get dangling. The resolver
// stays installed, and the next request builds its picture anew.
void Reset() { Cache().clear(); }

}  // namespace store_sprites
