#pragma once
// What the preview renderer pictures for the shop: one shot per product of the catalogue,
// staged from the product's own models, so a change to a model is one capture away from new
// pictures. A car skin shows its middle-length car; a pedestrian skin the pedestrian in the
// product's appearance; an environment the theme's still ("Environments/<theme>/Still": a
// square of its ground, parking bays and a tree); a trail the default car driving with the
// trail behind it.
#include <cstdint>
#include <string>
#include <vector>

class StoreDatabase;
class StoreProduct;

struct StorePictureShot {
  const StoreProduct* product = nullptr;
  std::string model;     // the template on show
  int appearance = -1;   // for a pedestrian: the one child left active
  std::string trail;     // for a trail: the particle template behind the car
  float yaw = -30.f;     // the container's turn for this shot
  // The catalogue's names this shot makes: the icon, the locked icon (derived from the
  // icon), the preview.
  std::vector<std::string> Names() const;
};

// One shot per product, in catalogue order; a product with nothing to picture is logged
// ("[Store Database]: product 7 ...") and left out, so a test over the list finds it.
std::vector<StorePictureShot> StorePictureShots(const StoreDatabase& database);

// The square picture of `size` × `size` that frames what is drawn (alpha above zero) in an
// RGBA image of w × h, with a margin, centred, averaged down with the colours weighted by
// their alpha (no dark fringes on a transparent background). An empty image gives a
// transparent picture.
std::vector<std::uint8_t> FitToSquare(const std::vector<std::uint8_t>& rgba, int w, int h, int size,
                                      float margin = 0.06f);
