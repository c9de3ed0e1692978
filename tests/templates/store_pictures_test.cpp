// The shop's pictures: read from the PNG files under the assets folder by the catalogue's
// names, drawn in code (and said, naming the file and the field) where a file is missing or
// broken; the preview renderer's list covering the whole catalogue; the crop that frames
// a capture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/png_writer.h"
#include "engine/render/texture.h"
#include "game/store/store_database.h"
#include "game/store/store_picture_shots.h"
#include "game/store/store_product.h"
#include "game/store/store_sprites.h"
#include "templates_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Every warning and error logged while it lives.
struct LogLines {
  LogLines() {
    id = Debug::AddListener([this](LogType type, const std::string& line) {
      if (type != LogType::Log) text += line + "\n";
    });
  }
  ~LogLines() { Debug::RemoveListener(id); }
  int id;
  std::string text;
};

std::unique_ptr<CarSkinProduct> Car(int id, const std::string& icon, const std::string& locked, const std::string& preview) {
  auto p = std::make_unique<CarSkinProduct>();
  p->id = id;
  p->unlockedIcon = icon, p->lockedIcon = locked, p->previewSprite = preview;
  p->movableTemplates = {"Cars/Default/Car_1x3"};
  return p;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST_F(TemplatesTest, ShopPicturesComeFromTheirFilesOrAreDrawnWithAReport) {
  const fs::path dir = fs::temp_directory_path() / ("unpark-store-pictures-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "Sprites" / "Store");
  const std::vector<std::uint8_t> icon{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255};
  ASSERT_TRUE(WritePng((dir / "Sprites/Store/Icon_7.png").string(), 2, 2, icon));
  const fs::path broken = dir / "Sprites/Store/Preview_7.png";
  std::ofstream(broken, std::ios::binary) << "not a picture";

  StoreDatabase db;
  db.products.push_back(Car(7, "Store/Icon_7", "Store/IconLocked_7", "Store/Preview_7"));
  db.products.push_back(Car(8, "../../outside", "Store/IconLocked_8", "Store/Preview_8"));
  const std::string root = Resources::Root();
  fs::copy_file(fs::path(root) / "GameConfig.json", dir / "GameConfig.json");  // the icon sizes
  Resources::SetRoot(dir.string());
  store_sprites::Reset();
  LogLines log;
  Debug::SetStderrEnabled(false);  // the reports are read here

  struct Case {
    const char* name;
    bool fromFile;
    int size;
    std::vector<const char*> said;  // in the report of a drawn picture
  } cases[] = {
      {"Store/Icon_7", true, 2, {}},
      {"Store/IconLocked_7", false, 240, {"product 7", "\"lockedIcon\"", "Sprites/Store/IconLocked_7.png", "no such file"}},
      {"Store/Preview_7", false, store_sprites::kPreviewSize, {"product 7", "\"previewSprite\"", "Preview_7.png", "not a PNG"}},
      {"../../outside", false, 240, {"product 8", "\"unlockedIcon\"", "not a path inside the assets folder"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.text.clear();
    Sprite* sprite = store_sprites::Get(db, c.name);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->texture->width, c.size);
    EXPECT_EQ(sprite->rect.width, static_cast<float>(c.size));
    if (c.fromFile) {
      EXPECT_EQ(sprite->texture->pixels, icon) << "the file's pixels, alpha kept";
      EXPECT_EQ(log.text, "");
    }
    for (const char* part : c.said) EXPECT_NE(log.text.find(part), std::string::npos) << log.text;
    EXPECT_EQ(store_sprites::Get(db, c.name), sprite) << "kept, not read again";
  }
  EXPECT_EQ(Bytes(broken), "not a picture") << "a broken file is left as it was";
  EXPECT_EQ(store_sprites::Get(db, "Store/Icon_99"), nullptr) << "no product's picture";

  Debug::SetStderrEnabled(true);
  Resources::SetRoot(root);
  store_sprites::Reset();
  fs::remove_all(dir);
}

// A product added to the catalogue without a model to picture, or whose model is no
// template, fails here; one without its shipped files fails the shipped-pictures test.
TEST_F(TemplatesTest, ThePreviewRendererPicturesEveryProductOfTheCatalogue) {
  const StoreDatabase* db = Resources::Load<StoreDatabase>("Store/StoreDatabase");
  ASSERT_NE(db, nullptr);
  const std::vector<StorePictureShot> shots = StorePictureShots(*db);
  ASSERT_EQ(shots.size(), db->products.size());
  std::vector<int> peopleLooks;
  for (size_t i = 0; i < shots.size(); ++i) {
    const StorePictureShot& shot = shots[i];
    SCOPED_TRACE(db->products[i]->productName);
    EXPECT_EQ(shot.product, db->products[i].get());
    EXPECT_NE(Resources::LoadPrefab(shot.model), nullptr) << shot.model;
    EXPECT_EQ(shot.Names().size(), 3u);
    switch (shot.product->type) {
      case StoreProductType::PeopleSkin: peopleLooks.push_back(shot.appearance); break;
      case StoreProductType::CharacterParticleSkin: EXPECT_NE(Resources::LoadPrefab(shot.trail), nullptr) << shot.trail; break;
      default: EXPECT_EQ(shot.appearance, -1); break;
    }
  }
  // Skin k of the pedestrians is child k of their template, as on the board.
  EXPECT_EQ(peopleLooks, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  // A product with nothing to picture is left out, and said.
  StoreDatabase bare;
  bare.products.push_back(Car(3, "Store/Icon_3", "Store/IconLocked_3", "Store/Preview_3"));
  static_cast<CarSkinProduct&>(*bare.products.back()).movableTemplates.clear();
  LogLines log;
  EXPECT_TRUE(StorePictureShots(bare).empty());
  EXPECT_NE(log.text.find("product 3"), std::string::npos) << log.text;
}

TEST(StorePictureFit, FramesWhatIsDrawnWithoutDarkEdges) {
  // A red 10 x 5 block with a half-transparent rim, off-centre in a 40 x 20 picture.
  const int w = 40, h = 20;
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w * h * 4), 0);
  for (int y = 4; y <= 10; ++y)
    for (int x = 4; x <= 15; ++x) {
      std::uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
      const bool rim = y == 4 || y == 10 || x == 4 || x == 15;
      p[0] = 250, p[3] = rim ? 100 : 255;
    }
  const int size = 24;
  const std::vector<std::uint8_t> out = FitToSquare(rgba, w, h, size);
  ASSERT_EQ(out.size(), static_cast<size_t>(size * size * 4));
  int top = size, bottom = -1, left = size, right = -1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::uint8_t* p = &out[static_cast<size_t>((y * size + x) * 4)];
      if (p[3] == 0) continue;
      EXPECT_EQ(p[0], 250) << "edge pixels keep their colour";
      EXPECT_EQ(p[1] + p[2], 0);
      top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
    }
  // Wider than tall: it spans the width less the margins, and sits in the middle.
  EXPECT_LE(left, 2);
  EXPECT_GE(right, size - 3);
  EXPECT_NEAR(top, size - 1 - bottom, 1);
  EXPECT_EQ(out[static_cast<size_t>(((size / 2) * size + size / 2) * 4 + 3)], 255);
  EXPECT_EQ(out[3], 0);
  // Nothing drawn: a transparent picture.
  const std::vector<std::uint8_t> empty = FitToSquare(std::vector<std::uint8_t>(16 * 4, 0), 4, 4, 8);
  EXPECT_EQ(empty, std::vector<std::uint8_t>(8 * 8 * 4, 0));
}

TEST(StorePictureLock, GreysThePictureAndKeepsItsOutline) {
  Texture2D picture(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (x < 8) picture.SetPixel(x, y, 0x20C040FFu);  // a green strip down the left side
  const auto locked = store_sprites::Locked(picture);
  ASSERT_EQ(locked->width, 32);
  auto at = [&](int x, int y) { return &locked->pixels[static_cast<size_t>((y * 32 + x) * 4)]; };
  EXPECT_EQ(at(2, 2)[3], 255);
  EXPECT_EQ(at(2, 2)[0], at(2, 2)[1]) << "grey";
  EXPECT_EQ(at(2, 2)[1], at(2, 2)[2]);
  EXPECT_EQ(at(30, 1)[3], 0) << "transparent stays transparent away from the mark";
  EXPECT_GT(at(16, 16)[3], 0) << "the question mark in the middle";
  EXPECT_EQ(picture.pixels[(2 * 32 + 2) * 4 + 1], 0xC0) << "the picture itself is left as it was";
}
