#pragma once
// The shop's pictures, drawn in code from the catalogue: for every product an icon, its
// locked form (greyed, with a question mark) and a larger preview, under the names the
// catalogue gives them ("Store/Icon_3", "Store/IconLocked_3", "Store/Preview_3"). What a
// picture shows comes from the product's type, background colour and special fields
// ("bodyColour", "accentColour", "mark", "groundColour", "foliageColour", "shirtColour",
// "hatColour", "trailColour").
#include <string>

namespace engine {
class Sprite;
}
class StoreDatabase;

namespace store_sprites {

inline constexpr const char* kAtlas = "Atlas/Store";

// The picture called `name`, drawn on first use and kept; nullptr for a name that is no
// product's picture.
engine::Sprite* Get(const StoreDatabase& database, const std::string& name);
// Lets the UI resolve the "Atlas/Store" entries of UIConfig to these pictures; other
// atlases go on to the resolver installed before.
void InstallResolver();
// Forgets every picture drawn (for tests that swap catalogues).
void Reset();

}  // namespace store_sprites
