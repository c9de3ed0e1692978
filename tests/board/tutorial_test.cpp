// The first-level tutorial on a running game: which drags it lets through, the steps
// advancing car by car, the pointer's slide, and the level it leaves playable.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "data/tutorial_database.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/level/tutorial_controller.h"
#include "game/progress/record_manager.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/ui_manager.h"

using namespace boardtest;
using namespace engine;
using Dir = TutorialInfo::SwipeDirection;

namespace {

TEST(TutorialApproveTest, TheLargerAxisPicksTheDirectionAndATieIsVertical) {
  // Deltas are press minus current position: a finger moving left gives d.x > 0.
  const struct {
    Vector2 delta;
    Dir direction;
  } cases[] = {{{10, 0}, Dir::Left},  {{-10, 0}, Dir::Right}, {{0, 10}, Dir::Down},  {{0, -10}, Dir::Top},
               {{10, 9}, Dir::Left},  {{9, 10}, Dir::Down},   {{7, 7}, Dir::Down},   {{-7, -7}, Dir::Top},
               {{7, -7}, Dir::Top},   {{-7, 7}, Dir::Down},   {{0, 0}, Dir::Top}};
  for (const auto& c : cases)
    EXPECT_EQ(TutorialController::DirectionOf(c.delta), c.direction) << c.delta.x << ", " << c.delta.y;
}

class TutorialTest : public BoardTest {
 protected:
  // The shipped first level's board: car 2 leaves up, then the van right, then car 0 up.
  void SetUp() override {
    BoardTest::SetUp();
    AddLevel(LevelJson(4, 6, {{kCar, 1, 4, 0}, {kVan, 3, 3, 90}, {kCar, 2, 1, 0}}, {{kCone, 0, 0, 0}}));
    AddLevel(LevelJson(4, 4, {{kCar, 0, 0}, {kCar, 2, 0}}));
  }
  void Guide(const std::string& steps) {
    tutorials = TutorialDatabase::FromJson(
        nlohmann::json::parse(R"({"tutorials": [{"level": "Levels/Level_1", "steps": )" + steps + "}]}"),
        "TutorialTest.json");
    ASSERT_NE(tutorials, nullptr);
  }
  static Image* Pointer() { return TutorialController::PointerImage(); }
  static bool OverlayShown() { return TutorialController::TutorialCanvas()->enabled(); }
  static bool ArrowShown(MovableController* car) {
    Transform* arrow = car->transform()->GetChild(2);
    return arrow && arrow->gameObject()->GetComponent<SpriteRenderer>()->enabled();
  }
  // A press on `car` and a finger moving by each of `fingers` in turn, then lifted.
  static void Drag(MovableController* car, std::initializer_list<Vector2> fingers) {
    const Vector2 from = ScreenOf(car);
    Press(from);
    Vector2 at = from;
    for (Vector2 f : fingers) MoveTo(at = from + f);
    Release(at);
  }
};

TEST_F(TutorialTest, OnlyTheShownSwipeOfTheShownCarSendsItAndTheStepsGoCarByCar) {
  Guide(R"([{"carId": 2, "direction": 1}, {"carId": 1, "direction": 2}, {"carId": 0, "direction": 1}])");
  StartGame(0);
  MovableController* cars[3] = {Car(0), Car(1), Car(2)};
  ASSERT_TRUE(TutorialController::Active());
  EXPECT_TRUE(OverlayShown());
  EXPECT_TRUE(cars[2]->IsInteractable());
  EXPECT_FALSE(cars[0]->IsInteractable());
  EXPECT_FALSE(cars[1]->IsInteractable());
  const int dragsBefore = RecordManager::Data.guideDragTime;

  // Each step: drags that must do nothing, then the one the step shows.
  const struct {
    int car;
    Vector2 finger;
  } refused[3][3] = {{{0, {0, kFar}}, {2, {-kFar, 0}}, {2, {0, -kFar}}},  // a grey car, left, down
                     {{0, {0, kFar}}, {1, {kFar, kFar}}, {1, {-kFar, 0}}},  // a tie counts as up; left
                     {{0, {kFar, -kFar}}, {0, {-kFar, 0}}, {0, {0, -kFar}}}};  // a tie counts as down
  const Vector2 shown[3] = {{0, kFar}, {kFar, 0}, {0, kFar}};
  const int order[3] = {2, 1, 0};
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    MovableController* car = cars[order[step]];
    // The step's car is ready once the pointer of the step before has faded.
    ASSERT_TRUE(RunUntil([&] { return car->IsInteractable(); }, 1.0));
    EXPECT_TRUE(ArrowShown(car));
    for (const auto& r : refused[step]) {
      Drag(cars[r.car], {r.finger});
      Frames(2);
      EXPECT_FALSE(cars[r.car]->isMoving) << "car " << r.car << " finger " << r.finger.x << ", " << r.finger.y;
      EXPECT_EQ(TutorialController::CurrentStepId, step);
    }
    if (step == 0) {
      // One drag that first goes the wrong way is still taken once it turns the right way.
      Drag(car, {-shown[step], shown[step]});
    } else {
      Drag(car, {shown[step]});
    }
    EXPECT_TRUE(car->isMoving);
    EXPECT_FALSE(ArrowShown(car));
    EXPECT_EQ(RecordManager::Data.guideDragTime, dragsBefore + step + 1);
    if (step == 1) {
      // A later step's car lit up in a palette colour out of the grey.
      const std::string body = car->BodyRenderer()->sharedMaterial()->name;
      EXPECT_NE(body, "CarGray");
    }
  }
  EXPECT_FALSE(TutorialController::Active());
  EXPECT_EQ(TutorialController::CurrentStepId, -1);
  EXPECT_TRUE(OverlayShown()) << "the pointer fades out first";
  Run(TutorialController::kFadeSeconds + 0.05);
  EXPECT_FALSE(OverlayShown());
  ASSERT_TRUE(RunUntil([] { return GameController::WinStage; }, 20.0));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TutorialTest, ThePointerSlidesAlongTheCarTheWayToSwipeAndALevelWithoutATutorialIsFree) {
  Guide(R"([{"carId": 2, "direction": 3}, {"carId": 1, "direction": 2}, {"carId": 0, "direction": 1}])");
  StartGame(0);
  ASSERT_TRUE(TutorialController::Active());
  RectTransform* pointer = RectTransformOf(Pointer()->gameObject());
  // The loop: fade in at the start, slide, fade out; downwards here.
  ASSERT_TRUE(RunUntil([&] { return Pointer()->color.a >= 0.99f; }, 5.0));
  const Vector2 start = pointer->anchoredPosition();
  Run(TutorialController::kSlideSeconds + 0.1);
  const Vector2 end = pointer->anchoredPosition();
  EXPECT_LT(end.y, start.y - 20.f);
  Run(TutorialController::kFadeSeconds + 0.1);
  EXPECT_LE(Pointer()->color.a, 0.01f);

  LevelController::InitLevel(db->GetLevel(1));
  Frames(1);
  EXPECT_FALSE(TutorialController::Active());
  EXPECT_FALSE(OverlayShown());
  for (MovableController* car : Cars()) EXPECT_TRUE(car->IsInteractable());
}

TEST_F(TutorialTest, ThePointerHidesWhileAPopUpCoversTheBoardAndComesBackAtTheSameStep) {
  Guide(R"([{"carId": 2, "direction": 1}, {"carId": 1, "direction": 2}, {"carId": 0, "direction": 1}])");
  StartGame(0);
  ASSERT_TRUE(TutorialController::Active());
  const UIConfig& ui = *ConfigManager::UIConfig();
  const struct {
    const char* name;
    void (*open)(const UIConfig&);
    void (*close)(const UIConfig&);
    bool (*isOpen)(const UIConfig&);
  } pages[] = {
      {"shop", [](const UIConfig&) { page_links::OpenStore(); }, [](const UIConfig&) { page_links::CloseStoreButton(); },
       [](const UIConfig&) { return page_links::IsStoreCanvasEnabled(); }},
      {"settings", [](const UIConfig& u) { UIManager::Open(u.Settings()); },
       [](const UIConfig& u) { UIManager::Close(u.Settings()); },
       [](const UIConfig& u) { return UIManager::IsOpened(u.Settings()); }},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    ASSERT_TRUE(OverlayShown());
    page.open(ui);
    Frames(1);
    EXPECT_FALSE(OverlayShown());
    Run(TutorialController::kFadeSeconds + TutorialController::kSlideSeconds);
    EXPECT_FALSE(OverlayShown()) << "the pointer's loop goes on unseen";
    page.close(ui);
    ASSERT_TRUE(RunUntil([&] { return !page.isOpen(ui); }, 3.0));
    Frames(1);
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(TutorialController::Active());
    EXPECT_EQ(TutorialController::CurrentStepId, 0);
    EXPECT_TRUE(Car(2)->IsInteractable());
  }
  // The step goes on as before once the page has gone.
  Drag(Car(2), {{0, kFar}});
  EXPECT_TRUE(Car(2)->isMoving);
  EXPECT_EQ(TutorialController::CurrentStepId, 1);
}

TEST_F(TutorialTest, AStepNamingACarTheLevelLacksIsReportedAndTheLevelPlaysUnguided) {
  Guide(R"([{"carId": 2, "direction": 1}, {"carId": 5, "direction": 2}])");
  StartGame(0);
  EXPECT_FALSE(TutorialController::Active());
  for (MovableController* car : Cars()) EXPECT_TRUE(car->IsInteractable());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("TutorialTest.json: tutorials[0].steps[1].carId"), std::string::npos) << errors[0];
  errors.clear();
}

}  // namespace
