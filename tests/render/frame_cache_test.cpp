// The renderer keeps batches on the GPU between frames and skips what is out of view;
// these check that what changes between frames still shows, and nothing visible is lost.
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "render_fixture.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

class FrameCacheTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    cam_ = MakeCamera();
  }
  // Renders a frame and answers the pixel under each world point.
  std::vector<Rgb> Render(std::initializer_list<Vector3> points) {
    Engine::RunFrames(1);
    Graphics::RenderFrame();
    int w = 0, h = 0;
    EXPECT_TRUE(Graphics::ReadPixels(pixels_, w, h));
    std::vector<Rgb> out;
    for (const Vector3& p : points) {
      Vector3 s = cam_->WorldToScreenPoint(p);
      const size_t i = (static_cast<size_t>(h - 1 - static_cast<int>(s.y)) * static_cast<size_t>(w) +
                        static_cast<size_t>(s.x)) * 4;
      out.push_back({pixels_[i], pixels_[i + 1], pixels_[i + 2]});
    }
    return out;
  }
  static bool IsRed(const Rgb& c) { return c.r > 120 && c.g < 40 && c.b < 40; }
  static bool IsSky(const Rgb& c) { return std::abs(c.r - 51) <= 2 && std::abs(c.g - 102) <= 2 && std::abs(c.b - 204) <= 2; }

  Camera* cam_ = nullptr;
  std::vector<std::uint8_t> pixels_;
};

TEST_F(FrameCacheTest, MovesColourChangesAndRemovalsShowInTheNextFrame) {
  REQUIRE_GL();
  GameObject* box = CreatePrimitive(PrimitiveType::Box, &red_, nullptr, {-2, 0.5f, 0}, {1, 1, 1});
  CreatePrimitive(PrimitiveType::Box, &red_, nullptr, {2, 0.5f, 0}, {1, 1, 1});
  const Vector3 left(-2, 1, 0), right(2, 1, 0), middle(0, 1, 0);

  auto px = Render({left, right, middle});
  EXPECT_TRUE(IsRed(px[0]));
  EXPECT_TRUE(IsRed(px[1]));
  EXPECT_TRUE(IsSky(px[2]));
  px = Render({left, right, middle});  // nothing changed: drawn from the kept buffers
  EXPECT_TRUE(IsRed(px[0]));
  EXPECT_TRUE(IsSky(px[2]));

  box->transform()->SetPosition({0, 0.5f, 0});
  px = Render({left, right, middle});
  EXPECT_TRUE(IsSky(px[0])) << "the moved box still shows where it was";
  EXPECT_TRUE(IsRed(px[2]));

  red_.set_color({0.05f, 0.05f, 0.9f, 1.f});
  px = Render({right, middle});
  EXPECT_GT(px[0].b, 120) << "a material colour change must rebuild the batch";
  EXPECT_LT(px[0].r, 40);
  EXPECT_GT(px[1].b, 120);

  MaterialPropertyBlock green;
  green.SetColor("_Color", {0.05f, 0.9f, 0.05f, 1.f});
  box->GetComponent<MeshRenderer>()->SetPropertyBlock(green);
  px = Render({right, middle});
  EXPECT_GT(px[1].g, 120) << "a property block change must rebuild the batch";
  EXPECT_GT(px[0].b, 120);

  box->SetActive(false);
  px = Render({right, middle});
  EXPECT_TRUE(IsSky(px[1])) << "a deactivated object still shows";
  EXPECT_GT(px[0].b, 120);
}

TEST_F(FrameCacheTest, OnlyWhatIsOutOfViewIsSkipped) {
  REQUIRE_GL();
  // Behind the camera and far off to the side: skipped.
  CreatePrimitive(PrimitiveType::Box, &red_, nullptr, {0, 12, -12}, {1, 1, 1});
  CreatePrimitive(PrimitiveType::Sphere, &red_, nullptr, {80, 0, 0}, {1, 1, 1});
  // A ground plane whose centre is out of view but which reaches under the whole view.
  CreatePrimitive(PrimitiveType::Plane, &grey_, nullptr, {0, 0, -40}, {200, 1, 100});
  // A thin, long box whose centre is off screen but whose end crosses the middle.
  CreatePrimitive(PrimitiveType::Box, &red_, nullptr, {30, 0.5f, 0}, {60.5f, 1, 1});

  auto px = Render({{0, 0, 3}, {0, 1, 0}});
  EXPECT_EQ(Graphics::LastFrameStats().instances, 2);
  EXPECT_FALSE(IsSky(px[0])) << "the ground reaching into view was skipped";
  EXPECT_GT(px[0].r, 50);
  EXPECT_TRUE(IsRed(px[1])) << "the long box reaching into view was skipped";
}

TEST_F(FrameCacheTest, SmallCylinderAtADistanceStillCoversItsPixels) {
  REQUIRE_GL();
  // A few pixels across at this distance: drawn with the coarse mesh, same place and size.
  CreatePrimitive(PrimitiveType::Cylinder, &red_, nullptr, {0, 0, 0}, {0.4f, 0.4f, 0.4f});
  auto px = Render({{0, 0.2f, 0}, {0.6f, 0.2f, 0}, {-0.6f, 0.2f, 0}});
  EXPECT_TRUE(IsRed(px[0]));
  EXPECT_TRUE(IsSky(px[1]));
  EXPECT_TRUE(IsSky(px[2]));
}

TEST_F(FrameCacheTest, BlobShadowDarkensTheGroundBesideItsCaster) {
  REQUIRE_GL();
  CreatePrimitive(PrimitiveType::Plane, &grey_, nullptr, {0, 0, 0}, {20, 1, 20});
  GameObject* box = CreatePrimitive(PrimitiveType::Box, &red_, nullptr, {0, 0.5f, 0}, {2, 1, 2});
  box->GetComponent<MeshRenderer>()->castBlobShadow = true;
  // Just outside the box's side, under the shadow's spread; and far from it.
  auto px = Render({{0, 0, -1.05f}, {0, 0, -1.9f}, {4, 0, -4}});
  EXPECT_LT(px[0].g + 6, px[2].g) << "no shadow beside the box";
  EXPECT_NEAR(px[1].g, px[2].g, 2) << "the shadow reaches past its soft edge";
}

// Whatever changes after the scene has settled into the kept layer (and the frame is left
// standing), the next frame must show exactly what drawing the whole scene shows.
TEST_F(FrameCacheTest, KeptLayerShowsEveryChangeAsAFullDrawWould) {
  REQUIRE_GL();
  CreatePrimitive(PrimitiveType::Plane, &grey_, nullptr, {0, 0, 0}, {20, 1, 20});
  GameObject* left = CreatePrimitive(PrimitiveType::Box, &red_, nullptr, {-2, 0.5f, 0}, {1, 1, 1});
  left->GetComponent<MeshRenderer>()->castBlobShadow = true;
  GameObject* right = CreatePrimitive(PrimitiveType::Box, &grey_, nullptr, {2, 0.5f, 0}, {1, 1, 1});
  right->GetComponent<MeshRenderer>()->castBlobShadow = true;
  const Vector3 light = RenderSettings::lightDirection;
  // A panel and a textured badge over the scene.
  Color panel(0.1f, 0.1f, 0.1f, 0.5f);
  Texture2D badge(2, 2);
  for (int i = 0; i < 4; ++i) badge.SetPixel(i % 2, i / 2, 0xffffffff);
  badge.filterLinear = false;
  UiDrawSource::Set([&](UiDrawList& list) {
    const Vector2 a[4] = {{0, 0}, {320, 0}, {320, 40}, {0, 40}};
    list.AddQuad(a, {0, 0, 1, 1}, PackRGBA(panel), nullptr);
    const Vector2 b[4] = {{10, 200}, {40, 200}, {40, 230}, {10, 230}};
    list.AddQuad(b, {0, 0, 1, 1}, 0xffffffffu, &badge);
  });

  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"a settled box moves", [&] { left->transform()->SetPosition({-1, 0.5f, 1}); }},
      {"a shared material's colour", [&] { red_.set_color({0.1f, 0.2f, 0.9f, 1.f}); }},
      {"a property block",
       [&] {
         MaterialPropertyBlock b;
         b.SetColor("_Color", {0.05f, 0.9f, 0.05f, 1.f});
         right->GetComponent<MeshRenderer>()->SetPropertyBlock(b);
       }},
      {"an object is switched off", [&] { right->SetActive(false); }},
      {"an object appears", [&] { CreatePrimitive(PrimitiveType::Sphere, &red_, nullptr, {0, 1, -2}, {1, 1, 1}); }},
      {"the camera moves", [&] { cam_->transform()->SetPosition({1, 9, -6}); }},
      {"the sky colour", [&] { cam_->backgroundColor = {0.9f, 0.7f, 0.2f, 1.f}; }},
      {"the screen's size, same shape",
       [&] {
         Screen::width = 160;
         Screen::height = 120;
       }},
      {"the light", [&] { RenderSettings::lightDirection = {0.3f, -1.f, -0.2f}; }},
      {"the UI", [&] { panel = Color(0.8f, 0.1f, 0.1f, 1.f); }},
      {"a UI texture's pixels",
       [&] {
         badge.SetPixel(0, 0, 0x00ff00ffu);
         badge.MarkChanged();
       }},
  };
  std::vector<std::uint8_t> kept, full;
  int w = 0, h = 0;
  for (const Case& c : cases) {
    for (std::uint32_t i = 0; i <= DrawQueue::kSettleFrames + 1; ++i) {
      Engine::RunFrames(1);
      Graphics::RenderFrame();
    }
    EXPECT_GT(Graphics::LastFrameStats().settledInstances, 0) << c.what;
    EXPECT_FALSE(Graphics::LastFrameStats().layerRedrawn) << "a still scene is drawn anew: " << c.what;
    EXPECT_TRUE(Graphics::LastFrameStats().frameKept) << "a still frame is drawn anew: " << c.what;
    c.change();
    Engine::RunFrames(1);
    Graphics::RenderFrame();
    ASSERT_TRUE(Graphics::ReadPixels(kept, w, h));
    Graphics::SetKeepSettledLayer(false);
    Graphics::RenderFrame();
    ASSERT_TRUE(Graphics::ReadPixels(full, w, h));
    Graphics::SetKeepSettledLayer(true);
    EXPECT_TRUE(kept == full) << "the kept layer hides: " << c.what;
  }
  RenderSettings::lightDirection = light;
}

// A settled board with a panel over it, one box (with its shadow) and a UI badge that
// move: the frame is redrawn only where they are and were, and must still equal, frame by
// frame, drawing everything anew.
class MovingOverKeptLayerTest : public FrameCacheTest {
 protected:
  void SetUp() override {
    FrameCacheTest::SetUp();
    CreatePrimitive(PrimitiveType::Plane, &grey_, nullptr, {0, 0, 0}, {20, 1, 20});
    GameObject* still = CreatePrimitive(PrimitiveType::Box, &red_, nullptr, {1, 0.75f, 0.5f}, {1, 1.5f, 1});
    still->GetComponent<MeshRenderer>()->castBlobShadow = true;
    // Its shadow shows in full beside it.
    GameObject* floating = CreatePrimitive(PrimitiveType::Box, &red_, nullptr, {-1, 2.5f, 1.5f}, {1, 0.3f, 1});
    floating->GetComponent<MeshRenderer>()->castBlobShadow = true;
    mover_ = CreatePrimitive(PrimitiveType::Box, &grey_, nullptr, kStart, {0.8f, 0.8f, 0.8f});
    mover_->GetComponent<MeshRenderer>()->castBlobShadow = true;
    // Flat on the ground, under the shadows' plane.
    plate_ = CreatePrimitive(PrimitiveType::Box, &red_, nullptr, kAway, {1.2f, 0.004f, 1.2f});
    UiDrawSource::Set([this](UiDrawList& list) {
      const Vector2 a[4] = {{0, 90}, {320, 90}, {320, 150}, {0, 150}};
      list.AddQuad(a, {0, 0, 1, 1}, PackRGBA(Color(0.1f, 0.1f, 0.1f, 0.5f)), nullptr);
      const float x = badgeX_;
      const Vector2 b[4] = {{x, 120}, {x + 24, 120}, {x + 24, 144}, {x, 144}};
      list.AddQuad(b, {0, 0, 1, 1}, PackRGBA(Color(0.9f, 0.8f, 0.1f, 0.8f)), nullptr);
    });
  }
  struct Step {
    const char* what;
    Vector3 at;
    float badgeX = 20;
    Vector3 plateAt = kAway;
  };
  // Lets the scene settle (unless `settle` is false: then nothing ever joins the kept
  // layer and everything draws in the order of its pass), then moves box and badge along
  // `path`, one step a frame; answers each step's frame.
  std::vector<std::vector<std::uint8_t>> Play(const std::vector<Step>& path, bool settle = true) {
    mover_->transform()->SetPosition(kStart);
    plate_->transform()->SetPosition(kAway);
    badgeX_ = 20;
    return PlaySteps(
        path, settle,
        [this](const Step& step) {
          mover_->transform()->SetPosition(step.at);
          plate_->transform()->SetPosition(step.plateAt);
          badgeX_ = step.badgeX;
        },
        [this] { partial_.push_back(!Graphics::LastFrameStats().layerRedrawn && !Graphics::LastFrameStats().frameKept); });
  }
  static constexpr Vector3 kStart{-3, 0.4f, -1}, kAway{-40, 0.003f, 0};
  GameObject* mover_ = nullptr;
  GameObject* plate_ = nullptr;
  float badgeX_ = 20;
  std::vector<bool> partial_;
};

TEST_F(MovingOverKeptLayerTest, EachFrameEqualsAFullDraw) {
  REQUIRE_GL();
  const std::vector<Step> steps = {
      {"the box starts to move (the layer is drawn without it)", {-2.8f, 0.4f, -1}},
      {"the box slides under the panel", {-2.2f, 0.4f, 0}},
      {"the box slides on", {-1.6f, 0.4f, 0.3f}},
      {"the box passes in front of the still box", {0.6f, 0.4f, -0.6f}},
      {"the box passes behind it", {1.2f, 0.4f, 1.6f}},
      {"the box jumps across the board", {-3, 0.4f, 2}},
      {"the box floats over the still box's shadow", {1.2f, 3, 0}},
      {"a flat plate slides under a still shadow", {-3, 0.4f, 2}, 20, {-1.2f, 0.003f, 1.3f}},
      {"the plate slides on", {-3, 0.4f, 2}, 20, {-0.9f, 0.003f, 1.5f}},
      {"the box leaves the view", {40, 0.4f, 0}},
      {"the box stays out of view", {40.5f, 0.4f, 0}},
      {"the badge slides, the box out of view", {40.5f, 0.4f, 0}, 60},
      {"the badge jumps off the screen", {40.5f, 0.4f, 0}, 400},
      {"box and badge come back", {-0.5f, 0.4f, 0}, 200.5f},
  };
  const auto kept = Play(steps);
  const auto full = Play(steps, false);
  ASSERT_EQ(kept.size(), full.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(kept[i] == full[i]) << "differs when " << steps[i].what;
  EXPECT_TRUE(partial_[2]) << "a box sliding over a still board redraws the whole frame";
  EXPECT_TRUE(partial_[11]) << "a badge sliding over a still board redraws the whole frame";
}

// What a window is sent: nothing while nothing changes, the moved box's old and new place
// after a move, everything when the window asks for a repaint.
TEST_F(MovingOverKeptLayerTest, TheWindowIsSentWhatChanged) {
  REQUIRE_GL();
  const Vector3 from(-2.2f, 0.4f, 0), to(-1.6f, 0.4f, 0.3f);
  Play({{"the box moves", from}});
  PixelRect shown;
  Graphics::BlitToWindow(true, false, shown);
  Engine::RunFrames(1);
  Graphics::RenderFrame();
  EXPECT_FALSE(Graphics::BlitToWindow(true, false, shown)) << "a frame that changed nothing is sent";
  EXPECT_TRUE(Graphics::BlitToWindow(true, true, shown));
  EXPECT_EQ(shown, PixelRect::Whole(Screen::width, Screen::height)) << "a repaint sends only part";

  mover_->transform()->SetPosition(to);
  Engine::RunFrames(1);
  Graphics::RenderFrame();
  ASSERT_TRUE(Graphics::BlitToWindow(true, false, shown));
  for (const Vector3& p : {from, to}) {
    const Vector3 s = cam_->WorldToScreenPoint(p);
    const PixelRect at{static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.x) + 1,
                       static_cast<int>(s.y) + 1};
    EXPECT_TRUE(shown.Covers(at)) << "the box's place is not sent: " << p.x << ", " << p.z;
  }
  EXPECT_TRUE(Graphics::BlitToWindow(false, false, shown) == false) << "sent twice";
}

}  // namespace
