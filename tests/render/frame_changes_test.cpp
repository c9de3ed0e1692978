// What the renderer redraws over its kept layer: the rectangles it keeps apart or merges,
// the draws it finds changed, and that a frame redrawn only there still equals drawing
// everything anew.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/draw_queue.h"
#include "engine/render/frame_changes.h"
#include "engine/render/renderer.h"
#include "render_fixture.h"

using namespace engine;

namespace {

TEST(PixelRegionTest, KeepsApartWhatIsApartAndMergesWhatOverlaps) {
  struct Case {
    const char* what;
    std::vector<PixelRect> added;
    std::vector<PixelRect> expected;  // in any order
  } cases[] = {
      {"empty rectangles are dropped", {{5, 5, 5, 9}, {}}, {}},
      {"two apart stay two", {{0, 0, 10, 10}, {50, 50, 60, 60}}, {{0, 0, 10, 10}, {50, 50, 60, 60}}},
      {"touching edges do not overlap", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 10, 10}, {10, 0, 20, 10}}},
      {"overlapping ones merge", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
      {"a merge that reaches a third takes it too",
       {{0, 0, 10, 10}, {40, 0, 50, 10}, {8, 0, 42, 4}},
       {{0, 0, 50, 10}}},
  };
  for (const Case& c : cases) {
    PixelRegion r;
    for (const PixelRect& a : c.added) r.Add(a);
    ASSERT_EQ(r.Count(), static_cast<int>(c.expected.size())) << c.what;
    for (const PixelRect& e : c.expected) {
      bool found = false;
      for (int i = 0; i < r.Count(); ++i) found = found || r[i] == e;
      EXPECT_TRUE(found) << c.what << ": missing " << e.x0 << "," << e.y0 << "-" << e.x1 << "," << e.y1;
    }
    // Whatever was added stays covered.
    for (const PixelRect& a : c.added) {
      bool covered = a.Empty();
      for (int i = 0; i < r.Count(); ++i) covered = covered || r[i].Covers(a);
      EXPECT_TRUE(covered) << c.what;
    }
  }
  // One past the most it keeps joins the one whose union with it grows least.
  PixelRegion full;
  for (int i = 0; i < PixelRegion::kMax; ++i) full.Add({i * 100, 0, i * 100 + 10, 10});
  full.Add({(PixelRegion::kMax - 1) * 100 + 12, 0, (PixelRegion::kMax - 1) * 100 + 14, 10});
  ASSERT_EQ(full.Count(), PixelRegion::kMax);
  bool joined = false;
  for (int i = 0; i < full.Count(); ++i)
    joined = joined || full[i] == PixelRect{(PixelRegion::kMax - 1) * 100, 0, (PixelRegion::kMax - 1) * 100 + 14, 10};
  EXPECT_TRUE(joined);
}

ItemKey KeyAt(float x) {
  ItemKey k{};
  k.in.model = glm::translate(Matrix4x4(1.f), Vector3(x, 0, 0));
  k.mesh = {7, 1};
  k.kind = ShaderKind::LitColor;
  return k;
}

TEST(ShownDrawsTest, FindsWhatIsNewGoneChangedOrReordered) {
  const PixelRect a{0, 0, 10, 10}, b{5, 5, 15, 15}, c{100, 100, 110, 110};
  struct Draw {
    float x;
    PixelRect rect;
    std::uint64_t textureVersion = 0;
  };
  struct Case {
    const char* what;
    std::vector<Draw> shown, now;
    PixelRect mustCover;     // where a difference can show (nothing changed when empty)
    PixelRect mustNotTouch;  // where the draws stayed the same
  } cases[] = {
      {"the same draws", {{1, a}, {2, b}, {3, c}}, {{1, a}, {2, b}, {3, c}}, {}, {}},
      {"one moved", {{1, a}, {2, b}, {3, c}}, {{1, a}, {2, b}, {4, {102, 100, 112, 110}}}, {100, 100, 112, 110}, a},
      {"one is gone", {{1, a}, {3, c}}, {{1, a}}, c, a},
      {"one is new", {{1, a}}, {{1, a}, {3, c}}, c, a},
      {"its texture's pixels changed", {{1, a}, {3, c}}, {{1, a}, {3, c, 1}}, c, a},
      {"two overlapping ones swap their order", {{1, a}, {2, b}, {3, c}}, {{2, b}, {1, a}, {3, c}}, {5, 5, 10, 10}, c},
      {"two alike, one gone", {{1, a}, {1, a}, {3, c}}, {{1, a}, {3, c}}, a, c},
  };
  for (const Case& k : cases) {
    ShownDraws draws;
    draws.Begin();
    for (const Draw& d : k.shown) draws.Add(KeyAt(d.x), {3, 1}, d.textureVersion, Pass::Opaque, d.rect);
    draws.Shown();
    draws.Begin();
    for (const Draw& d : k.now) draws.Add(KeyAt(d.x), {3, 1}, d.textureVersion, Pass::Opaque, d.rect);
    PixelRegion changed;
    draws.Compare(changed);
    if (k.mustCover.Empty()) {
      EXPECT_TRUE(changed.Empty()) << k.what;
      continue;
    }
    bool covered = false, touched = false;
    for (int i = 0; i < changed.Count(); ++i) {
      covered = covered || changed[i].Covers(k.mustCover);
      const PixelRect& r = changed[i];
      const PixelRect& n = k.mustNotTouch;
      touched = touched || (r.x0 < n.x1 && n.x0 < r.x1 && r.y0 < n.y1 && n.y0 < r.y1);
    }
    EXPECT_TRUE(covered) << k.what;
    EXPECT_FALSE(touched) << k.what << ": what stayed the same is redrawn";
  }
}

// A packed row of boxes whose shadows overlap (all of them drawn over the kept layer), a box
// moving beside one end of the row, and a second box far from it.
class PackedRowTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    cam_ = MakeCamera();
    CreatePrimitive(PrimitiveType::Plane, &grey_, nullptr, {0, 0, 0}, {30, 1, 30});
    for (int i = 0; i < 8; ++i) {
      GameObject* box = CreatePrimitive(PrimitiveType::Box, &red_, nullptr, {-4.f + static_cast<float>(i), 0.3f, 1},
                                        {0.8f, 0.6f, 0.8f});
      box->GetComponent<MeshRenderer>()->castBlobShadow = true;
    }
    near_ = CreatePrimitive(PrimitiveType::Box, &grey_, nullptr, kNearStart, {0.6f, 0.6f, 0.6f});
    near_->GetComponent<MeshRenderer>()->castBlobShadow = true;
    far_ = CreatePrimitive(PrimitiveType::Box, &grey_, nullptr, kFarStart, {0.6f, 0.6f, 0.6f});
  }
  struct Step {
    Vector3 nearAt, farAt;
  };
  // See PlaySteps; `stats` gathers each step's frame's.
  std::vector<std::vector<std::uint8_t>> Play(const std::vector<Step>& steps, bool settle,
                                              std::vector<RenderStats>* stats = nullptr) {
    near_->transform()->SetPosition(kNearStart);
    far_->transform()->SetPosition(kFarStart);
    return PlaySteps(
        steps, settle,
        [this](const Step& s) {
          near_->transform()->SetPosition(s.nearAt);
          far_->transform()->SetPosition(s.farAt);
        },
        [stats] {
          if (stats) stats->push_back(Graphics::LastFrameStats());
        });
  }
  static constexpr Vector3 kNearStart{-5.1f, 0.3f, 1}, kFarStart{5, 0.3f, -3};
  Camera* cam_ = nullptr;
  GameObject* near_ = nullptr;
  GameObject* far_ = nullptr;
};

TEST_F(PackedRowTest, OnlyWhatMovesIsRedrawnAndFramesEqualAFullDraw) {
  REQUIRE_GL();
  // Both boxes start to move (they leave the layer), move on a few frames, then stop until
  // they join the layer again.
  std::vector<Step> steps = {
      {{-5.15f, 0.3f, 1}, {5.05f, 0.3f, -3}},
      {{-5.2f, 0.3f, 0.95f}, {5.1f, 0.3f, -3}},
      {{-5.25f, 0.3f, 0.9f}, {5.15f, 0.3f, -3}},
      {{-5.3f, 0.3f, 0.85f}, {5.2f, 0.3f, -3}},
  };
  steps.resize(steps.size() + DrawQueue::kSettleFrames + 2, steps.back());
  std::vector<RenderStats> stats;
  const auto kept = Play(steps, true, &stats);
  const auto full = Play(steps, false);
  ASSERT_EQ(kept.size(), full.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(kept[i] == full[i]) << "frame " << i << " differs";

  // The row's screen width: its shadows, over the layer, are redrawn only where things move.
  const Vector3 left = cam_->WorldToScreenPoint({-4.5f, 0, 1}), right = cam_->WorldToScreenPoint({3.5f, 0, 1});
  const double rowWidth = right.x - left.x;
  ASSERT_GT(rowWidth, 100);
  EXPECT_EQ(stats[1].settledInstances, 9) << "the plane and the row's boxes";
  for (size_t i = 1; i < 4; ++i) {
    ASSERT_FALSE(stats[i].layerRedrawn);
    EXPECT_LT(stats[i].redrawnPixels, static_cast<long long>(rowWidth * 20)) << "frame " << i << " redraws the row";
  }
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(stats[i].redrawnParts, 2) << "two boxes far apart are redrawn as one rectangle";
  EXPECT_TRUE(stats[4].frameKept) << "nothing moved, yet the frame is redrawn";
  // What leaves or joins the layer is redrawn there, not the whole layer.
  const long long screen = static_cast<long long>(Screen::width) * Screen::height;
  int joined = 0;
  for (size_t i = 0; i < stats.size(); ++i) {
    if (i != 0 && stats[i].layerPixels == 0) continue;
    EXPECT_FALSE(stats[i].layerRedrawn) << "frame " << i << " draws the whole layer";
    EXPECT_GT(stats[i].layerPixels, 0) << "frame " << i;
    EXPECT_LT(stats[i].layerPixels, screen / 4) << "frame " << i;
    EXPECT_LT(stats[i].redrawnPixels, screen / 4) << "frame " << i;
    joined += i > 0;
  }
  EXPECT_GT(joined, 0) << "the boxes never joined the layer again";
}

}  // namespace
