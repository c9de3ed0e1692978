// Renders a known scene offscreen and checks what lands on the pixels.
#include <stb_image.h>

#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "app/options.h"
#include "app/startup_timings.h"
#include "app/runner.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/render/game_shaders.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

using namespace engine;

namespace {
// Channel values from 0 to 255, widened from bytes to int; the fourth byte of a pixel is not kept.
struct Rgb {
  int r, g, b;
};

// Each test builds a scene, runs frames, calls Capture and then samples colours with At or Pixel.
// Both samplers read the buffer of the last Capture, so it has to come first: until then the
// buffer is empty and w_ is 0.
class ScreenshotTest : public SceneTest {
 protected:
  // The pixel under a world point, top row first as images store it.
  Rgb At(const Camera& cam, const Vector3& world) {
    Vector3 s = cam.WorldToScreenPoint(world);
    // Screen points count y from the bottom while rows count from the top, hence the flip: on a
    // screen 100 high, y = 0 becomes row 99. The casts drop the fraction, and the point must
    // project inside the screen because Pixel checks no range.
    return Pixel(static_cast<int>(s.x), Screen::height - 1 - static_cast<int>(s.y));
  }
  Rgb Pixel(int x, int yFromTop) {
    // Rows are packed without padding at four bytes a pixel: with a width of 200, pixel (10, 2)
    // starts at byte (2 * 200 + 10) * 4 = 1640.
    const size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  void Capture() {
    Graphics::RenderFrame();
    ASSERT_TRUE(Graphics::ReadPixels(pixels_, w_, h_));
    // At flips rows with Screen::height while Pixel steps by w_, so a buffer of another size would
    // make them read the wrong pixels.
    ASSERT_EQ(w_, Screen::width);
    ASSERT_EQ(h_, Screen::height);
  }
  std::vector<std::uint8_t> pixels_;
  int w_ = 0, h_ = 0;
};

TEST_F(ScreenshotTest, RedBoxOnGreyPlaneWithUiQuadInTheCorner) {
  REQUIRE_GL();
  Camera* cam = MakeCamera();
  CreatePrimitive(PrimitiveType::Plane, &grey_, nullptr, {0, 0, 0}, {12, 1, 12});
  // Centred at y = 1 with a height of 2, the box stands on the plane and its top face is at y = 2,
  // where it is sampled below.
  CreatePrimitive(PrimitiveType::Box, &red_, nullptr, {0, 1, 0}, {2, 2, 2});
  UiDrawSource::Set([](UiDrawList& list) {
    const Vector2 corners[4] = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
    list.AddQuad(corners, {0, 0, 1, 1}, PackRGBA({0.f, 1.f, 0.f, 1.f}), nullptr);
  });
  Engine::RunFrames(2);
  Capture();

  // Lighting scales the colour, so the limits only ask for clearly red instead of an exact value.
  Rgb box = At(*cam, {0, 2, 0});  // the top face, lit from above
  EXPECT_GT(box.r, 120);
  EXPECT_LT(box.g, 40);
  EXPECT_LT(box.b, 40);

  // The box covers x and z from -1 to 1, so (4, 0, 3) is open plane. Comparing channels with each
  // other tests for grey at whatever brightness the light gives.
  Rgb plane = At(*cam, {4, 0, 3});
  EXPECT_GT(plane.r, 50);
  EXPECT_NEAR(plane.r, plane.g, 8);
  EXPECT_NEAR(plane.g, plane.b, 12);

  // Ten columns in and nine rows above the last one, which is inside the 40 x 30 quad. The limits
  // are tight because the quad's pure green should arrive unlit.
  Rgb ui = Pixel(10, Screen::height - 10);  // bottom-left corner
  EXPECT_LT(ui.r, 10);
  EXPECT_GT(ui.g, 245);
  EXPECT_LT(ui.b, 10);

  // The middle of the top row lies above the scene; 51, 102 and 204 are 0.2, 0.4 and 0.8 of 255.
  Rgb sky = Pixel(Screen::width / 2, 0);
  EXPECT_NEAR(sky.r, 51, 2);
  EXPECT_NEAR(sky.g, 102, 2);
  EXPECT_NEAR(sky.b, 204, 2);
}

TEST_F(ScreenshotTest, PropertyBlockAndDisabledRendererShowOnScreen) {
  REQUIRE_GL();
  Camera* cam = MakeCamera();
  // Both boxes share red_, so a blue left box can only get its colour from its own property block.
  GameObject* left = CreatePrimitive(PrimitiveType::Box, &red_, nullptr, {-2, 0.5f, 0}, {1, 1, 1});
  GameObject* right = CreatePrimitive(PrimitiveType::Box, &red_, nullptr, {2, 0.5f, 0}, {1, 1, 1});
  MaterialPropertyBlock blue;
  blue.SetColor("_Color", {0.05f, 0.05f, 0.9f, 1.f});
  left->GetComponent<MeshRenderer>()->SetPropertyBlock(blue);
  right->GetComponent<MeshRenderer>()->set_enabled(false);
  Engine::RunFrames(1);
  Capture();

  Rgb l = At(*cam, {-2, 1, 0});
  EXPECT_GT(l.b, 120);
  EXPECT_LT(l.r, 40);
  // The box's red material has little blue in it, so a blue of 204 tells the sky from a box that
  // was still drawn.
  Rgb r = At(*cam, {2, 1, 0});  // sky where the disabled box would be
  EXPECT_NEAR(r.b, 204, 2);
}

TEST_F(ScreenshotTest, CarBodyGreysOutThroughItsBlock) {
  REQUIRE_GL();
  Camera* cam = MakeCamera();
  Material body(GameShaders::CarBody());
  body.set_color({0.9f, 0.1f, 0.1f, 1.f});
  GameObject* car = CreatePrimitive(PrimitiveType::Box, &body, nullptr, {0, 0.5f, 0}, {1, 1, 2});
  MaterialPropertyBlock block;
  block.SetFloat("_GrayscaleIntensity", 1.f);
  car->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
  Engine::RunFrames(1);
  Capture();
  Rgb c = At(*cam, {0, 1, 0});
  // Equal channels mean grey; the body colour of 0.9, 0.1, 0.1 would leave red far above the
  // others. The lower limit on red rules out black, which would pass the two comparisons as well.
  EXPECT_NEAR(c.r, c.g, 3);
  EXPECT_NEAR(c.g, c.b, 3);
  EXPECT_GT(c.r, 30);
}

// A headless 200 x 100 screenshot run in a fresh data folder `dir`.
app::Options ScreenshotRunOptions(const std::filesystem::path& dir) {
  // Output left by an earlier run must not pass for this run's; a folder that does not exist is no
  // error here.
  std::filesystem::remove_all(dir);
  app::Options o;
  o.headless = true;
  o.seconds = 0.5;
  o.width = 200;
  o.height = 100;
  o.dataDir = dir.string();
  o.screenshot = (dir / "shot.png").string();
  return o;
}

// The executable's own screenshot path: an empty scene is the camera-less background.
TEST(ScreenshotRun, HeadlessScreenshotWritesPngOfRequestedSize) {
  if (Window::GlDisabledByEnvironment()) GTEST_SKIP() << "UNPARK_NO_GL is set";
  // The process id keeps test processes that run side by side out of each other's folders.
  auto dir = std::filesystem::temp_directory_path() / ("unpark-render-test-" + std::to_string(::getpid()));
  app::Options o = ScreenshotRunOptions(dir);
  int code = app::Run(o);
  // Exit code 3 means there is no OpenGL, which skips the test; any other nonzero code fails it.
  if (code == 3) GTEST_SKIP() << "no offscreen OpenGL on this machine";
  ASSERT_EQ(code, 0);
  int w = 0, h = 0, n = 0;
  // The 4 asks for four channels whatever the file holds, and n receives the file's own count.
  // Only the size is compared.
  unsigned char* png = stbi_load(o.screenshot.c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 100);
  stbi_image_free(png);
  std::filesystem::remove_all(dir);
}

TEST(ScreenshotRun, TimingsNameTheStartUpPhasesOfTheFirstDrawnFrame) {
  if (Window::GlDisabledByEnvironment()) GTEST_SKIP() << "UNPARK_NO_GL is set";
  auto dir = std::filesystem::temp_directory_path() / ("unpark-render-timings-" + std::to_string(::getpid()));
  // The timings are shared by the whole process, so they are cleared before the run and again
  // after it.
  app::StartupTimings::Reset();
  app::Options o = ScreenshotRunOptions(dir);
  // The run's length is given in frames here, so the half second set by the helper is taken out.
  o.seconds.reset();
  o.frames = 3;
  o.timings = true;
  testing::internal::CaptureStdout();
  int code = app::Run(o);
  // Capturing ends before the skip below, so that standard output is restored on every path.
  std::string out = testing::internal::GetCapturedStdout();
  app::StartupTimings::Reset();
  if (code == 3) GTEST_SKIP() << "no offscreen OpenGL on this machine";
  ASSERT_EQ(code, 0);
  // One line, printed once, with every phase up to the drawn frame and none after.
  const auto line = out.find("unpark: timings: first rendered frame ");
  ASSERT_NE(line, std::string::npos) << out;
  // Starting one character past the first match keeps the search from finding that same line
  // again.
  EXPECT_EQ(out.find("unpark: timings:", line + 1), std::string::npos) << out;
  for (const char* phase : {"boot ", "window ", "renderer ", "first update ", "later updates ", "draw "})
    EXPECT_NE(out.find(phase, line), std::string::npos) << phase << " missing from " << out;
  std::filesystem::remove_all(dir);
}

TEST(ScreenshotRun, WithoutGlSaysSoAndExitsThree) {
  auto dir = std::filesystem::temp_directory_path() / ("unpark-render-nogl-" + std::to_string(::getpid()));
  app::Options o;
  o.headless = true;
  o.frames = 1;
  o.dataDir = dir.string();
  o.screenshot = (dir / "shot.png").string();
  ::setenv("UNPARK_NO_GL", "1", 1);
  testing::internal::CaptureStderr();
  int code = app::Run(o);
  // Capturing ends and the variable is unset before the checks, since the other screenshot runs
  // skip themselves while it is set.
  std::string err = testing::internal::GetCapturedStderr();
  ::unsetenv("UNPARK_NO_GL");
  EXPECT_EQ(code, 3);
  EXPECT_NE(err.find("unpark: no OpenGL available"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(o.screenshot));
  std::filesystem::remove_all(dir);
}

}  // namespace
