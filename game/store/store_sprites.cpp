#include "game/store/store_sprites.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/number_text.h"
#include "data/ui_config.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "game/store/store_controller.h"
#include "game/store/store_database.h"
#include "game/store/store_product.h"

using engine::Color;
using engine::Sprite;
using engine::Texture2D;

namespace store_sprites {
namespace {
// A square canvas with the few shapes the pictures are made of; coordinates are fractions
// of the side, y down.
class Canvas {
 public:
  explicit Canvas(int size) : size_(size), texture_(std::make_unique<Texture2D>(size, size)) {}

  void RoundRect(float x0, float y0, float x1, float y1, float radius, Color c) {
    Fill([&](float x, float y) {
      const float dx = std::max({x0 + radius - x, 0.f, x - (x1 - radius)});
      const float dy = std::max({y0 + radius - y, 0.f, y - (y1 - radius)});
      return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= radius * radius;
    }, c);
  }
  void Rect(float x0, float y0, float x1, float y1, Color c) { RoundRect(x0, y0, x1, y1, 0.f, c); }
  void Circle(float cx, float cy, float r, Color c) {
    Fill([&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c);
  }
  void Ring(float cx, float cy, float r, float width, Color c, bool upperHalfOnly) {
    Fill([&](float x, float y) {
      const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
      return std::fabs(d - r) <= width / 2 && (!upperHalfOnly || y <= cy || x > cx);
    }, c);
  }
  // Every pixel to its grey, darkened: the locked look.
  void Grey() {
    auto& px = texture_->pixels;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
      const float l = 0.3f * px[i] + 0.59f * px[i + 1] + 0.11f * px[i + 2];
      px[i] = px[i + 1] = px[i + 2] = static_cast<std::uint8_t>(l * 0.7f);
    }
  }
  std::unique_ptr<Texture2D> Take() { return std::move(texture_); }

 private:
  template <class Inside>
  void Fill(Inside inside, Color c) {
    const std::uint32_t rgba = Pack(c);
    for (int py = 0; py < size_; ++py)
      for (int px = 0; px < size_; ++px) {
        const float x = (static_cast<float>(px) + 0.5f) / static_cast<float>(size_);
        const float y = (static_cast<float>(py) + 0.5f) / static_cast<float>(size_);
        if (inside(x, y)) texture_->SetPixel(px, py, rgba);
      }
  }
  static std::uint32_t Pack(Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
  }
  int size_;
  std::unique_ptr<Texture2D> texture_;
};

// "0.9, 0.2, 0.1" as a colour; `fallback` when the field is absent or not three numbers.
Color FieldColour(const StoreProduct& p, const char* field, Color fallback) {
  const std::string text = p.GetSpecialFieldValue(field);
  float v[3];
  const char* s = text.data();
  const char* end = s + text.size();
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
  const float scale = std::clamp(std::stof("0" + p.GetSpecialFieldValue("height")), 0.f, 1.f);
  const float h = scale > 0 ? scale : 1.f;
  const float top = 0.86f - 0.66f * h;  // feet stay on the ground line
  c.RoundRect(0.42f, top + 0.34f * h, 0.58f, 0.86f, 0.04f, {0.22f, 0.25f, 0.4f, 1.f});
  c.RoundRect(0.36f, top + 0.2f * h, 0.64f, top + 0.5f * h, 0.05f, shirt);
  c.Circle(0.5f, top + 0.12f * h, 0.1f * h + 0.02f, kSkin);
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
    const float t = static_cast<float>(i) / 5.f;
    Color k = trail;
    k.a = 1.f - 0.5f * t;
    c.Circle(0.25f + 0.5f * t, 0.72f - 0.45f * t, 0.05f + 0.07f * t, k);
  }
}

std::unique_ptr<Texture2D> Draw(const StoreProduct& p, int size, bool locked) {
  Canvas c(size);
  Color bg = p.storeBackgroundColor;
  bg.a = 1.f;
  c.RoundRect(0.04f, 0.04f, 0.96f, 0.96f, 0.14f, bg);
  switch (p.type) {
    case StoreProductType::CharacterSkin: DrawCar(c, p); break;
    case StoreProductType::EnvironmentSkin: DrawEnvironment(c, p); break;
    case StoreProductType::PeopleSkin: DrawPerson(c, p); break;
    case StoreProductType::CharacterParticleSkin: DrawTrail(c, p); break;
  }
  if (locked) {
    c.Grey();
    const Color mark{1, 1, 1, 1};
    c.Ring(0.5f, 0.38f, 0.13f, 0.07f, mark, true);
    c.Rect(0.465f, 0.5f, 0.535f, 0.62f, mark);
    c.Circle(0.5f, 0.72f, 0.045f, mark);
  }
  return c.Take();
}

struct Drawn {
  std::unique_ptr<Texture2D> texture;
  std::unique_ptr<Sprite> sprite;
};
std::map<std::string, Drawn>& Cache() {
  static std::map<std::string, Drawn> cache;
  return cache;
}
}  // namespace

Sprite* Get(const StoreDatabase& database, const std::string& name) {
  if (auto it = Cache().find(name); it != Cache().end()) return it->second.sprite.get();
  for (const auto& p : database.products) {
    const bool icon = name == p->unlockedIcon, lockedIcon = name == p->lockedIcon, preview = name == p->previewSprite;
    if (name.empty() || (!icon && !lockedIcon && !preview)) continue;
    const int size = preview ? 256 : 128;
    Drawn d;
    d.texture = Draw(*p, size, lockedIcon);
    d.texture->name = name;
    d.sprite = std::make_unique<Sprite>();
    d.sprite->name = name;
    d.sprite->texture = d.texture.get();
    d.sprite->rect = {0, 0, static_cast<float>(size), static_cast<float>(size)};
    d.sprite->pixelsPerUnit = static_cast<float>(size);
    return Cache().emplace(name, std::move(d)).first->second.sprite.get();
  }
  return nullptr;
}

void InstallResolver() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  auto before = UIConfig::spriteResolver;
  UIConfig::spriteResolver = [before](const AtlasSprite& entry) -> Sprite* {
    if (entry.atlas == kAtlas) {
      const StoreDatabase* db = StoreController::Database();
      return db ? Get(*db, entry.sprite) : nullptr;
    }
    return before ? before(entry) : nullptr;
  };
}

void Reset() { Cache().clear(); }

}  // namespace store_sprites
