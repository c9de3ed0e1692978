// The play angle's framing on a desktop window and on a tall phone screen: for every
// shipped level the lot (curbs and car roofs included) and the exit barrier are on screen,
// below the main page's top row of buttons and above the banner ad.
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
  const auto* pole = LevelController::Environment->leftOutRoad->gameObject()->GetComponentInChildren<EnvironmentPole>();
  ASSERT_NE(pole, nullptr);
  const Vector3 barrier = pole->transform()->position();

  for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    Screen::width = w;
    Screen::height = h;
    // The main page's buttons reach this far down from the top, the banner ad this far up
    // from the bottom (canvas units scaled to pixels).
    const float unit = std::sqrt((w / 1080.f) * (h / 1920.f));
    const float topRow = unit * cam->uiTop, banner = unit * 160.f;
    for (int id = 0; id < shipped->LevelsCount(); ++id) {
      const Level* level = shipped->GetLevel(id);
      ASSERT_NE(level, nullptr);
      GameController::SetActualLevelId(id);
      cam->Init(level);
      const CameraController::Pose pose = cam->GamePose(*level);
      cam->SetPosition(pose.position);
      cam->SetEuler(pose.euler);
      const float W = static_cast<float>(level->Size().x), H = static_cast<float>(level->Size().y);
      std::vector<Vector3> points = {barrier, barrier + Vector3(0, 2, 0)};
      for (float x : {-0.5f, W + 0.5f})
        for (float z : {-0.5f, H + 0.5f})
          for (float y : {0.f, 1.5f}) points.push_back({x, y, z});
      for (const Vector3& p : points) {
        const Vector3 s = CameraController::MainCamera->WorldToScreenPoint(p);
        EXPECT_TRUE(s.z > 0 && s.x >= 0 && s.x <= w && s.y >= banner && s.y <= h - topRow)
            << w << "x" << h << " level " << id + 1 << " (" << W << "x" << H << "): point " << p.x << "," << p.y << ","
            << p.z << " at " << s.x << "," << s.y;
      }
    }
  }
}

}  // namespace
