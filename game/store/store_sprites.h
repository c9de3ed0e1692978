#pragma once
// The shop's pictures: for every product an icon, its locked form (greyed, with a question
// mark) and a larger preview, under the names the catalogue gives them ("Store/Icon_3",
// "Store/IconLocked_3", "Store/Preview_3"). Each is the PNG the preview renderer made of the
// product's model (P in a development run; scripts/update-store-pictures.sh), shipped at
// "assets/Sprites/<name>.png". A missing or broken file is logged, naming the file and the
// product's field, and the picture is drawn in code instead from the product's type,
// background colour and special fields ("bodyColour", "accentColour", "mark",
// "groundColour", "foliageColour", "shirtColour", "hatColour", "trailColour").
#include <memory>
#include <string>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine
class StoreDatabase;
class StoreProduct;

namespace store_sprites {

inline constexpr const char* kAtlas = "Atlas/Store";
// The pictures' folder under the assets folder, and under "<data>/Assets" for a capture.
inline constexpr const char* kFolder = "Sprites";
inline constexpr int kPreviewSize = 384;

// "Sprites/Store/Icon_3.png" for "Store/Icon_3": the picture's file relative to the assets
// folder; empty for a name that would leave it.
std::string PictureFile(const std::string& name);
// The side in pixels of a product's picture `name`: the preview's own size, an icon's from
// the game configuration's small image size for the product's category.
int PictureSize(const StoreProduct& product, const std::string& name);
// The locked look of a picture: a greyed copy with a question mark (alpha kept).
std::unique_ptr<engine::Texture2D> Locked(const engine::Texture2D& picture);

// The picture called `name`, loaded (or drawn) on first use and kept; nullptr for a name
// that is no product's picture.
engine::Sprite* Get(const StoreDatabase& database, const std::string& name);
// Loads every product's three pictures at once, as an atlas would be: the shop calls it when
// it is built, so that showing a category, a preview or a newly unlocked icon later reads
// nothing and allocates nothing while the shop is open.
void LoadAll(const StoreDatabase& database);
// Lets the UI resolve the "Atlas/Store" entries of UIConfig to these pictures; other
// atlases go on to the resolver installed before.
void InstallResolver();
// Forgets every picture (for tests that swap catalogues or files).
void Reset();

}  // namespace store_sprites
