/*
 * Builds one atlas texture on first use and answers sprites from it by name or index. Programs
 * queue their drawings first; the first lookup constructs the atlas, which paints the engine's
 * shapes, then the queued icons, then the emoji, one grid cell each. From then on further drawings
 * are refused, so adding has to come before any getter, even EmojiCount. The sprites and the
 * texture belong to the atlas, so callers get plain pointers they must not delete.
 */
#include "engine/ui/ui_sprites.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/sprite_asset.h"
#include "engine/ui/sprite_painter.h"

namespace engine {
namespace {

constexpr int kAtlasSize = SpritePainter::kAtlasSize;
constexpr int kCell = SpritePainter::kCell;
const Color kWhite{1, 1, 1};

// The plain shapes every UI needs.
std::vector<SpriteDrawing> ShapeEntries() {
  return {
      {"white", [](SpritePainter& p) { p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {1.1f, 1.1f}); }, kWhite); }},
      {"circle", [](SpritePainter& p) { p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.95f); }, kWhite); }},
      {"panel", [](SpritePainter& p) { p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {0.97f, 0.97f}, 0.5f); }, kWhite); },
       {22, 22, 22, 22}},
      // Full round ends when 9-sliced: the borders are half the cell.
      {"pill", [](SpritePainter& p) { p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {0.97f, 0.97f}, 0.97f); }, kWhite); },
       {31, 31, 31, 31}},
      // A blurred rounded rectangle, 9-sliced, drawn dark behind panels and buttons.
      {"shadow", [](SpritePainter& p) { p.Soft([](Vector2 q) { return sdf::Box(q, {0, 0}, {0.45f, 0.45f}, 0.2f); }, kWhite, 0.5f); },
       {31, 31, 31, 31}},
  };
}

// What programs add, kept until the atlas is built.
struct Added {
  std::vector<SpriteDrawing> icons, emoji;
  bool built = false;
};
Added& Drawings() {
  static Added added;
  return added;
}

struct SpriteAtlas {
  std::unique_ptr<Texture2D> texture;
  std::vector<std::unique_ptr<Sprite>> sprites;
  SpriteAsset icons, emoji;

  SpriteAtlas() {
    texture = std::make_unique<Texture2D>(kAtlasSize, kAtlasSize);
    texture->name = "UI sprites";
    // Only the colour bytes become white; alpha is left alone. Filtering blends neighbouring
    // pixels, so a darker colour around a white shape would show as a fringe at its edge.
    for (size_t i = 0; i < texture->pixels.size(); i += 4)
      texture->pixels[i] = texture->pixels[i + 1] = texture->pixels[i + 2] = 255;
    int cell = 0;
    auto add = [&](const SpriteDrawing& e, SpriteAsset& into) {
      const int perRow = kAtlasSize / kCell;
      if (cell >= perRow * perRow) {
        Debug::LogError(Str("UiSprites: the atlas is full; \"", e.name, "\" is left out"));
        return;
      }
      // Cells fill row by row: with 16 to a row, cell 17 lands in column 1 of row 1.
      int ox = (cell % perRow) * kCell, oy = (cell / perRow) * kCell;
      ++cell;
      SpritePainter painter(*texture, ox, oy);
      e.draw(painter);
      auto sp = std::make_unique<Sprite>();
      sp->name = e.name;
      sp->texture = texture.get();
      // Leaves out a one-pixel rim on every side of the cell, so that filtering at the sprite's
      // edge does not reach into the neighbouring cell.
      sp->rect = {static_cast<float>(ox + 1), static_cast<float>(oy + 1), kCell - 2.f, kCell - 2.f};
      sp->border = e.border;
      // The asset gets a plain pointer; each sprite has its own allocation, so it stays put when
      // the owning vector grows.
      into.Add(sp.get(), e.name);
      sprites.push_back(std::move(sp));
    };
    Added& added = Drawings();
    // Set before any drawing runs: an add from inside a draw function is refused instead of
    // growing a list that may be looped over.
    added.built = true;
    for (const SpriteDrawing& e : ShapeEntries()) add(e, icons);
    for (const SpriteDrawing& e : added.icons) add(e, icons);
    for (const SpriteDrawing& e : added.emoji) add(e, emoji);
    texture->MarkChanged();
  }
};

SpriteAtlas& LoadedAtlas() {
  static SpriteAtlas atlas;
  return atlas;
}

void Add(std::vector<SpriteDrawing>& into, std::vector<SpriteDrawing> drawings) {
  if (Drawings().built) {
    Debug::LogError(Str("UiSprites: the atlas is built already; ", drawings.size(), " drawings are left out"));
    return;
  }
  for (SpriteDrawing& d : drawings) into.push_back(std::move(d));
}

}  // namespace

void UiSprites::AddIcons(std::vector<SpriteDrawing> icons) { Add(Drawings().icons, std::move(icons)); }
void UiSprites::AddEmoji(std::vector<SpriteDrawing> emoji) { Add(Drawings().emoji, std::move(emoji)); }

// Icons win over emoji: an emoji sharing an icon's name can be reached only by its index.
Sprite* UiSprites::Get(std::string_view name) {
  SpriteAtlas& a = LoadedAtlas();
  int i = a.icons.IndexOf(name);
  if (i >= 0) return a.icons.Get(i);
  i = a.emoji.IndexOf(name);
  if (i >= 0) return a.emoji.Get(i);
  Debug::LogError(Str("UiSprites: no sprite named \"", name, "\""));
  return nullptr;
}

Sprite* UiSprites::Emoji(int index) { return LoadedAtlas().emoji.Get(index); }
int UiSprites::EmojiCount() { return LoadedAtlas().emoji.count(); }
const SpriteAsset& UiSprites::EmojiAsset() { return LoadedAtlas().emoji; }
const SpriteAsset& UiSprites::Icons() { return LoadedAtlas().icons; }
Texture2D* UiSprites::Atlas() { return LoadedAtlas().texture.get(); }

}  // namespace engine
