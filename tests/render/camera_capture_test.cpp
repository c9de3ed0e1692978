// A second camera drawn into a picture of its own: transparent where nothing is, the model
// opaque, and the frame the main camera keeps left exactly as it was.
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "render_fixture.h"

using namespace engine;

namespace {

class CameraCaptureTest : public SceneTest {};

TEST_F(CameraCaptureTest, PictureIsTransparentAroundTheModelAndTheKeptFrameStays) {
  REQUIRE_GL();
  MakeCamera();
  CreatePrimitive(PrimitiveType::Box, &grey_, nullptr, {0, 0.5f, 0}, {1, 1, 1});
  CreatePrimitive(PrimitiveType::Box, &red_, nullptr, {0, 0.5f, 40}, {1, 1, 1});
  GameObject* shot = GameObject::Create("Capture Camera");
  shot->transform()->SetPosition({0, 2, 34});
  shot->transform()->LookAt({0, 0.5f, 40});
  Camera* capture = shot->AddComponent<Camera>();
  capture->aspectOverride = 1.f;
  capture->set_enabled(false);

  // Until everything has settled into the kept layer and a frame changes nothing.
  std::vector<std::uint8_t> before, after, picture;
  int w = 0, h = 0;
  for (int i = 0; i < 40; ++i) {
    Engine::RunFrames(1);
    Graphics::RenderFrame();
  }
  ASSERT_TRUE(Graphics::ReadPixels(before, w, h));

  ASSERT_TRUE(Graphics::RenderCameraToImage(*capture, 64, 64, picture));
  ASSERT_EQ(picture.size(), 64u * 64u * 4u);
  auto alphaAt = [&](int x, int y) { return picture[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4 + 3]; };
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(alphaAt(x, y), 0) << x << "," << y;
  EXPECT_EQ(alphaAt(32, 32), 255);
  const std::uint8_t* mid = &picture[(32 * 64 + 32) * 4];
  EXPECT_GT(mid[0], 100) << "the red box, not the grey one the main camera sees";
  EXPECT_LT(mid[1], 60);

  Engine::RunFrames(1);
  Graphics::RenderFrame();
  EXPECT_TRUE(Graphics::LastFrameStats().frameKept) << "the capture disturbed the frame's kept batches";
  EXPECT_FALSE(Graphics::LastFrameStats().layerRedrawn);
  ASSERT_TRUE(Graphics::ReadPixels(after, w, h));
  EXPECT_EQ(before, after);
}

}  // namespace
