// The play angle's framing on a desktop window and on a tall phone screen: for every
// shipped level the lot (curbs and car roofs included) is on screen below the main page's
// top row of buttons and above the banner ad, large enough to read, and the exit barrier
// is on screen too (on a wide screen it may stand beside the top row).
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "game/level/environment_pole.h"

using namespace boardtest;
using namespace engine;

namespace {

class FramingTest : public BoardTest {};

TEST_F(FramingTest, EveryShippedLevelFitsTheScreenAtBothShapes) {
  GameController::SetCurrentLevelId(0);
  GameController::SetActualLevelId(0);
  ASSERT_TRUE(SceneManager::LoadScene(GameScene::kName));  // the shipped level database
  Engine::Frame();
  ASSERT_TRUE(RunUntil([] { return UITouchHandler::Enabled; }, 5.0));
  const LevelDatabase* shipped = LevelDatabase::Load();
  ASSERT_NE(shipped, nullptr);
  ASSERT_GE(shipped->LevelsCount(), 10);
  CameraController* cam = CameraController::instance;
  ASSERT_NE(cam, nullptr);
  const auto* pole = LevelController::Environment->gameObject()->GetComponentInChildren<EnvironmentPole>();
  ASSERT_NE(pole, nullptr);

  struct Shape {
    int w, h;
    float minLotShare;  // of the screen height, the lot's cells and curbs
  };
  for (const Shape shape : {Shape{1280, 720, 0.45f}, Shape{720, 1280, 0.35f}}) {
    const int w = shape.w, h = shape.h;
    Screen::width = w;
    Screen::height = h;
    // The main page's buttons reach this far down from the top, the banner ad this far up
    // from the bottom (canvas units scaled to pixels).
    const float unit = std::sqrt((w / 1080.f) * (h / 1920.f));
    const float topRow = unit * cam->uiTop, banner = unit * 160.f;
    float smallest = 1.f;
    for (int id = 0; id < shipped->LevelsCount(); ++id) {
      const Level* level = shipped->GetLevel(id);
      ASSERT_NE(level, nullptr);
      GameController::SetActualLevelId(id);
      LevelController::Environment->Init(level, false);
      cam->Init(level);
      const CameraController::Pose pose = cam->GamePose(*level);
      cam->SetPosition(pose.position);
      cam->SetEuler(pose.euler);
      const float W = static_cast<float>(level->Size().x), H = static_cast<float>(level->Size().y);
      auto at = [](const Vector3& p) { return CameraController::MainCamera->WorldToScreenPoint(p); };
      const std::string where = std::to_string(w) + "x" + std::to_string(h) + " level " + std::to_string(id + 1);
      for (float x : {-0.5f, W + 0.5f})
        for (float z : {-0.5f, H + 0.5f})
          for (float y : {0.f, 1.5f}) {
            const Vector3 s = at({x, y, z});
            EXPECT_TRUE(s.z > 0 && s.x >= 0 && s.x <= w && s.y >= banner && s.y <= h - topRow)
                << where << ": lot point " << x << "," << y << "," << z << " at " << s.x << "," << s.y;
          }
      const Vector3 barrier = pole->transform()->position();
      for (const Vector3& p : {barrier, barrier + Vector3(0, 2, 0)}) {
        const Vector3 s = at(p);
        const float top = w > h ? static_cast<float>(h) : h - topRow;
        EXPECT_TRUE(s.z > 0 && s.x >= 0 && s.x <= w && s.y >= banner && s.y <= top)
            << where << ": barrier at " << s.x << "," << s.y;
      }
      // The lot as the player sees it: cells and curbs (their outer edge 0.26 beyond).
      float low = 1e9f, high = -1e9f;
      for (float x : {-0.26f, W + 0.26f})
        for (float z : {-0.26f, H + 0.26f}) {
          low = std::min(low, at({x, 0, z}).y);
          high = std::max(high, at({x, 0, z}).y);
        }
      const float share = (high - low) / static_cast<float>(h);
      smallest = std::min(smallest, share);
      EXPECT_GE(share, shape.minLotShare) << where << " (" << W << "x" << H << ")";
    }
    std::cout << w << "x" << h << ": the smallest lot takes " << smallest * 100 << " % of the screen height\n";
  }
}

}  // namespace
