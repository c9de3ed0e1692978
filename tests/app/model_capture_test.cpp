// The skin previews: with the development switches, P pictures every listed model into the
// data folder, one PNG each, square, transparent round the model; without them P does
// nothing. Headless, with the key sent as the window sends it.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "game/store/model_renderer.h"
#include "game/store/screen_shot_model.h"
#include "game/store/store_controller.h"
#include "game/store/store_picture_shots.h"
#include "game/store/store_product.h"
#include "game/store/store_sprites.h"

namespace {
namespace fs = std::filesystem;
using engine::Input;

// Expects four bytes a pixel, rows packed without padding, alpha last. With w = 4, pixel (1, 2)
// has its alpha at (2 * 4 + 1) * 4 + 3 = 39.
unsigned Alpha(const unsigned char* png, int w, int x, int y) {
  return png[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3];
}
// Fully opaque pixels in the middle quarter of the picture.
int OpaqueInTheMiddle(const unsigned char* png, int w, int h) {
  int opaque = 0;
  // A quarter of each side, so a sixteenth of the area: a 256-pixel square is scanned from 96 to
  // 159 both ways, 4096 pixels.
  for (int y = h * 3 / 8; y < h * 5 / 8; ++y)
    for (int x = w * 3 / 8; x < w * 5 / 8; ++x) opaque += Alpha(png, w, x, y) == 255;
  return opaque;
}

// The name becomes the suffix of the test's name, so it has to stay letters, digits or
// underscores.
struct SwitchCase {
  const char* name;
  bool gm;
};

class ModelCaptureTest : public ::testing::TestWithParam<SwitchCase> {
 protected:
  // A test skipped before Start has no runner to finish. Setting UNPARK_KEEP_CAPTURE to any value
  // leaves the pictures on disk to look at.
  void TearDown() override {
    if (runner_) runner_->Finish();
    if (!std::getenv("UNPARK_KEEP_CAPTURE")) fs::remove_all(dir_);
  }
  // A headless run that draws (the screenshot asks for a renderer), past the splash and playable.
  bool Start(bool gm) {
    dir_ = fs::temp_directory_path() / ("unpark-model-capture-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    std::vector<std::string> args{"--headless", "--seconds", "120", "--size", "320x240", "--data-dir", dir_.string(),
                                  "--screenshot", (dir_ / "last.png").string()};
    if (gm) args.push_back("--gm");
    auto parsed = app::ParseOptions(args);
    EXPECT_EQ(parsed.error, "");
    runner_ = std::make_unique<app::Runner>(parsed.options);
    // False is taken by the test as a machine that cannot draw, and skips it.
    if (!runner_->Start()) return false;
    while (engine::Time::unscaledTime < 5.0) EXPECT_TRUE(runner_->Step());
    return true;
  }
  // Press and release are both queued before the next Step; nothing happens until the caller steps
  // the runner.
  void PressP() {
    Input::PushKey(engine::KeyCode::P, true);
    Input::PushKey(engine::KeyCode::P, false);
  }
  fs::path Folder() const { return dir_ / ModelRenderer::kFolder; }

  fs::path dir_;
  std::unique_ptr<app::Runner> runner_;
};

TEST_P(ModelCaptureTest, PKeyWritesOnePicturePerModelOnlyWithTheSwitches) {
  if (engine::Window::GlDisabledByEnvironment()) GTEST_SKIP() << "UNPARK_NO_GL is set";
  const SwitchCase c = GetParam();
  if (!Start(c.gm)) GTEST_SKIP() << "no offscreen OpenGL on this machine";
  const ScreenShotModel* list = engine::Resources::Load<ScreenShotModel>("ScreenShotModel");
  ASSERT_NE(list, nullptr);
  // With a single model, the check that no picture overwrites another would prove nothing.
  ASSERT_GT(list->modelCount(), 1);
  ModelRenderer* renderer = engine::FindObjectOfType<ModelRenderer>();
  // Shortens the wait per model; the deadline below counts on the same half second.
  if (renderer) renderer->delayTime = 0.5f;
  const StoreDatabase* db = StoreController::Database();
  ASSERT_NE(db, nullptr);
  const std::vector<StorePictureShot> shots = StorePictureShots(*db);

  PressP();
  // The key needs a frame to be handled. Without this step Capturing() could still be false and
  // the loop below would end at once.
  ASSERT_TRUE(runner_->Step());
  // Half a second per model, two seconds to spare, and the renderer's own delays for each shop
  // shot: 10 models and no shots give 7 seconds. Without a renderer the shots add nothing, and the
  // loop runs to the deadline, leaving time for an unwanted picture to appear.
  const double end = engine::Time::unscaledTime + list->modelCount() * 0.5 + 2.0 +
                     static_cast<double>(shots.size()) * (renderer ? renderer->storeDelayTime + renderer->trailDriveTime : 0.f);
  while (engine::Time::unscaledTime < end && (!renderer || renderer->Capturing())) ASSERT_TRUE(runner_->Step());

  if (!c.gm) {
    EXPECT_EQ(renderer, nullptr);
    EXPECT_FALSE(fs::exists(Folder()));
    return;
  }
  ASSERT_NE(renderer, nullptr);
  // Tells a finished capture from one the deadline cut short.
  EXPECT_FALSE(renderer->Capturing());
  // The shop's pictures: every product's icon, locked icon and preview under the names the
  // shop loads, each of the size the shop asks for, transparent round the model (a theme's
  // still fills its square).
  ASSERT_EQ(shots.size(), db->products.size());
  for (const auto& product : db->products)
    for (const std::string* name : {&product->unlockedIcon, &product->lockedIcon, &product->previewSprite}) {
      const fs::path file = dir_ / "Assets" / store_sprites::PictureFile(*name);
      SCOPED_TRACE(file.string());
      int w = 0, h = 0, n = 0;
      // The last argument makes the decoded pixels RGBA whatever the file holds, while n reports
      // the file's own channels. So n == 4 shows that the PNG itself has alpha.
      unsigned char* png = stbi_load(file.c_str(), &w, &h, &n, 4);
      ASSERT_NE(png, nullptr);
      EXPECT_EQ(w, store_sprites::PictureSize(*product, *name));
      EXPECT_EQ(h, w);
      EXPECT_EQ(n, 4);
      if (product->type != StoreProductType::EnvironmentSkin) {
        EXPECT_EQ(png[3], 0) << "a transparent corner";
      }
      // The scanned middle is w * h / 16 pixels, so this asks for more than an eighth of it to be
      // opaque: over 512 of 4096 in a 256-pixel picture.
      EXPECT_GT(OpaqueInTheMiddle(png, w, h), w * h / 64 / 2) << "the model fills the middle";
      stbi_image_free(png);
    }
  // Two models given the same name would leave fewer files than models.
  size_t pictures = 0;
  for (const auto& e : fs::directory_iterator(Folder())) pictures += e.path().extension() == ".png";
  EXPECT_EQ(pictures, static_cast<size_t>(list->modelCount())) << "one picture per model, none overwritten";
  for (int i = 0; i < list->modelCount(); ++i) {
    const fs::path file = Folder() / (ModelRenderer::PictureName(*list, i) + ".png");
    SCOPED_TRACE(file.string());
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, ModelRenderer::kPictureSize);
    EXPECT_EQ(h, ModelRenderer::kPictureSize);
    EXPECT_EQ(n, 4) << "the picture keeps its alpha";
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_EQ(Alpha(png, w, x, y), 0);
    EXPECT_GT(OpaqueInTheMiddle(png, w, h), w * h / 64 / 2) << "the model shows in the middle";
    stbi_image_free(png);
  }
}

// Each switch setting runs as its own test, with its own runner and a folder emptied by Start.
INSTANTIATE_TEST_SUITE_P(Switches, ModelCaptureTest, ::testing::Values(SwitchCase{"Development", true}, SwitchCase{"Release", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first two entries both end in Car_1x3, so each takes its whole path with underscores for
// slashes. The third ends in a name no other entry has and keeps just that, without the bracketed
// part.
TEST(ModelCapturePictureName, SharedNamesTakeTheirTemplatePath) {
  ScreenShotModel list;
  list.modelScreenShot = {"Cars/Default/Car_1x3", "Cars/Taxi/Car_1x3", "People/Default(Skin)"};
  EXPECT_EQ(ModelRenderer::PictureName(list, 0), "Cars_Default_Car_1x3");
  EXPECT_EQ(ModelRenderer::PictureName(list, 1), "Cars_Taxi_Car_1x3");
  EXPECT_EQ(ModelRenderer::PictureName(list, 2), "Default");
}

}  // namespace
