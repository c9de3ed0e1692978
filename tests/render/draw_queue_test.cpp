// The frame's draw list without GL: what is culled, which detail is drawn, and the order
// and batching the renderer relies on for correct blending and few draws.
#include <gtest/gtest.h>

#include <algorithm>

#include "../core/engine_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/material.h"
#include "game/render/game_shaders.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_view.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {

// A camera at the origin looking along +Z, 60 degrees high, on a 320 x 240 screen.
class DrawQueueTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The size is pinned here so that the numbers below hold: 320 by 240 gives a 4:3 view, and
    // Build passes the height on to the SceneView.
    Screen::width = 320;
    Screen::height = 240;
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    cam_ = go->AddComponent<Camera>();
  }
  // Runs one engine frame, then gathers and sorts for the camera as it stands now. It refills and
  // returns the one queue_, so a reference kept from an earlier call shows the newest contents,
  // and each call counts as another frame for settling.
  DrawQueue& Build() {
    Engine::RunFrames(1);
    const SceneView view(*cam_, cam_->ProjectionMatrix() * cam_->ViewMatrix(), Screen::height);
    queue_.Gather(view);
    queue_.SortAndBatch();
    return queue_;
  }
  GameObject* Box(Material* m, Vector3 at, Vector3 scale = Vector3(1.f)) {
    return CreatePrimitive(PrimitiveType::Box, m, nullptr, at, scale);
  }
  Camera* cam_ = nullptr;
  DrawQueue queue_;
  Material lit_{ShaderKind::LitColor}, body_{GameShaders::CarBody()}, sprite_{ShaderKind::UnlitSprite};
};

TEST_F(DrawQueueTest, CullsOnlyWhatLiesWhollyOutsideTheView) {
  // At depth 10 the view reaches 10 * tan(30°) = 5.8 up and, at 4:3, about 7.7 to the side. The
  // box at x = 50 starts at 49.5 and is out; the wall at x = 20 is 34 wide, so it spans 3 to 37
  // and reaches in.
  struct Case {
    const char* what;
    Vector3 at, scale;
    bool drawn;
  } cases[] = {
      {"in front", {0, 0, 10}, {1, 1, 1}, true},
      {"behind the camera", {0, 0, -10}, {1, 1, 1}, false},
      {"far off to the side", {50, 0, 10}, {1, 1, 1}, false},
      // Its centre is out of view, but the long wall reaches into it.
      {"centre outside, reaching in", {20, 0, 10}, {34, 1, 1}, true},
      {"beyond the far plane", {0, 0, 2000}, {1, 1, 1}, false},
  };
  for (const Case& c : cases) {
    GameObject* go = Box(&lit_, c.at, c.scale);
    EXPECT_EQ(Build().items.size(), c.drawn ? 1u : 0u) << c.what;
    // Each case counts the whole queue, so its object has to be gone before the next one is built.
    GameObject::DestroyImmediate(go);
  }
}

TEST_F(DrawQueueTest, FarSmallMeshesUseTheirCoarseVersion) {
  const Mesh* cylinder = Mesh::Primitive(PrimitiveType::Cylinder);
  // The second case expects this very pointer, so it has to exist before the table is worth
  // running.
  ASSERT_NE(cylinder->coarse, nullptr);
  struct Case {
    float distance;
    const Mesh* drawn;
  } cases[] = {{3.f, cylinder}, {400.f, cylinder->coarse}};
  // With a 60 degree view 240 pixels high, one world unit covers about 69 pixels at distance 3 and
  // about half a pixel at 400.
  for (const Case& c : cases) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cylinder, &lit_, nullptr, {0, 0, c.distance}, Vector3(1.f));
    DrawQueue& q = Build();
    ASSERT_EQ(q.items.size(), 1u);
    EXPECT_EQ(q.items[0].mesh, c.drawn) << "at " << c.distance;
    GameObject::DestroyImmediate(go);
  }
}

TEST_F(DrawQueueTest, OpaqueThenShadowsThenTransparentFarToNear) {
  Box(&lit_, {0, 0, 5});
  Box(&body_, {1, 0, 8})->GetComponent<MeshRenderer>()->castBlobShadow = true;
  for (float z : {6.f, 12.f, 9.f}) {
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetPosition({0, 0, z});
    go->AddComponent<SpriteRenderer>()->set_sharedMaterial(&sprite_);
  }
  DrawQueue& q = Build();
  // Two boxes, one blob shadow from the second box, and three sprites.
  ASSERT_EQ(q.order.size(), 6u);
  std::vector<Pass> passes;
  std::vector<float> transparentDepths;
  for (size_t i = 0; i < q.order.size(); ++i) {
    passes.push_back(q.ItemAt(i).pass);
    if (q.ItemAt(i).pass == Pass::Transparent) transparentDepths.push_back(q.ItemAt(i).depth);
  }
  // This compares enumerator values, so Pass has to list its passes in drawing order.
  EXPECT_TRUE(std::is_sorted(passes.begin(), passes.end()));
  // The camera sits at the origin looking along +Z, so each sprite's depth is simply its z.
  EXPECT_EQ(transparentDepths, (std::vector<float>{12.f, 9.f, 6.f}));
  // Lit colour and car body share one program: one batch for both boxes.
  ASSERT_EQ(q.batches.size(), 3u);
  // A batch is a half-open range of positions in the sorted order: endItem is one past its last
  // item.
  EXPECT_EQ(q.batches[0].endItem - q.batches[0].firstItem, 2u);
}

TEST_F(DrawQueueTest, SpritesWithOtherTexturesDrawInOtherBatches) {
  Texture2D a(2, 2), b(2, 2);
  Material ma(ShaderKind::UnlitSprite), mb(ShaderKind::UnlitSprite);
  ma.mainTexture = &a;
  mb.mainTexture = &b;
  // Far to near: a, b, a. Depth order wins over merging, so three batches.
  const std::pair<Material*, float> sprites[] = {{&ma, 12.f}, {&mb, 9.f}, {&ma, 6.f}};
  for (auto [m, z] : sprites) {
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetPosition({0, 0, z});
    go->AddComponent<SpriteRenderer>()->set_sharedMaterial(m);
  }
  DrawQueue& q = Build();
  ASSERT_EQ(q.batches.size(), 3u);
  for (const DrawQueue::Batch& batch : q.batches) EXPECT_EQ(batch.endItem - batch.firstItem, 1u);
}

TEST_F(DrawQueueTest, KeysNoticeAMovedOrRecolouredItem) {
  GameObject* go = Box(&lit_, {0, 0, 5});
  DrawQueue& q = Build();
  ASSERT_EQ(q.batches.size(), 1u);
  // The keys are copied out because q is the same queue that the next Build refills. In the checks
  // below, Build() runs before its arguments are evaluated, so q.batches[0] is the new batch, held
  // against the old keys.
  std::vector<ItemKey> keys;
  for (size_t i = 0; i < q.order.size(); ++i) keys.push_back(KeyOf(q.ItemAt(i), q.InstanceOf(q.ItemAt(i))));
  EXPECT_TRUE(Build().Matches(q.batches[0], keys));

  go->transform()->SetPosition({0.01f, 0, 5});
  EXPECT_FALSE(Build().Matches(q.batches[0], keys));
  // Back to the first position, so that the colour alone can make the last check differ.
  go->transform()->SetPosition({0, 0, 5});
  MaterialPropertyBlock block;
  block.SetColor(Shader::ColorId(), {1, 0, 0, 1});
  go->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
  EXPECT_FALSE(Build().Matches(q.batches[0], keys));
}

// What stays still settles into leading batches of its own, which the renderer draws once
// and keeps; what moves leaves them at once and returns only after standing still again.
TEST_F(DrawQueueTest, StillDrawsSettleIntoLeadingBatchesOfTheirOwn) {
  Box(&lit_, {0, -1, 10}, {10, 0.1f, 10});
  GameObject* car = Box(&body_, {0, 0, 8});
  car->GetComponent<MeshRenderer>()->castBlobShadow = true;
  GameObject* sprite = GameObject::Create("Sprite");
  sprite->transform()->SetPosition({0, 0, 6});
  sprite->AddComponent<SpriteRenderer>()->set_sharedMaterial(&sprite_);
  // Kind and pass are both needed, as the blob shadow and the sprite share UnlitSprite. A missing
  // item is reported as a failure; a bare false would let the EXPECT_FALSE checks pass on nothing.
  auto settled = [](const DrawQueue& q, ShaderKind kind, Pass pass) {
    for (const DrawItem& item : q.items)
      if (item.kind == kind && item.pass == pass) return item.settled;
    ADD_FAILURE() << "no such item";
    return false;
  };
  // Checks both directions: batches before settledBatches hold only settled items, and those from
  // there on hold none.
  auto checkLeading = [](const DrawQueue& q) {
    for (size_t b = 0; b < q.batches.size(); ++b)
      for (size_t i = q.batches[b].firstItem; i < q.batches[b].endItem; ++i)
        EXPECT_EQ(q.ItemAt(i).settled, b < q.settledBatches) << "batch " << b << " mixes settled and moving items";
  };

  // The first kSettleFrames builds leave everything unsettled; the one after them is the first to
  // settle anything.
  for (std::uint32_t i = 0; i < DrawQueue::kSettleFrames; ++i) EXPECT_EQ(Build().settledBatches, 0u);
  DrawQueue& q = Build();
  checkLeading(q);
  EXPECT_EQ(q.settledBatches, 1u) << "the opaque boxes";
  EXPECT_TRUE(settled(q, GameShaders::CarBody(), Pass::Opaque));
  EXPECT_FALSE(settled(q, ShaderKind::UnlitSprite, Pass::Shadow)) << "shadows blend in their own order after all opaque";
  EXPECT_FALSE(settled(q, ShaderKind::UnlitSprite, Pass::Transparent)) << "blending depends on what lies behind";

  car->transform()->SetPosition({0.5f, 0, 8});
  // The result can be dropped because q already refers to the rebuilt queue. Only the car loses
  // its place; the ground keeps the single settled batch.
  Build();
  checkLeading(q);
  EXPECT_EQ(q.settledBatches, 1u);
  EXPECT_TRUE(settled(q, ShaderKind::LitColor, Pass::Opaque));
  EXPECT_FALSE(settled(q, GameShaders::CarBody(), Pass::Opaque));

  // Starts at 1 because the Build right after the move was already the first at the new place.
  // That makes kSettleFrames builds in all, still one short of settling.
  for (std::uint32_t i = 1; i < DrawQueue::kSettleFrames; ++i) Build();
  EXPECT_FALSE(settled(q, GameShaders::CarBody(), Pass::Opaque));
  Build();
  checkLeading(q);
  EXPECT_TRUE(settled(q, GameShaders::CarBody(), Pass::Opaque));
  // The car rejoins the ground's batch, as both kinds share a program, so there is still just one.
  EXPECT_EQ(q.settledBatches, 1u);
}

}  // namespace
