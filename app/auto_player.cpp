#include "app/auto_player.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>

#include "data/board_placement.h"
#include "data/config_manager.h"
#include "data/level_database.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/game_object.h"
#include "engine/core/tree_generation.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/board/board_layers.h"
#include "game/board/movable_controller.h"
#include "game/board/obstacle_controller.h"
#include "game/board/people_controller.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/board_position.h"
#include "game/level/camera_controller.h"
#include "game/level/game_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_objects_spawner.h"
#include "game/level/tutorial_controller.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/selectable.h"
#include "engine/core/scene.h"
#include "game/ui/pages/defeat_page/defeat_page.h"
#include "game/ui/pages/main_page/main_page.h"
#include "kit/app/rate_canvas.h"
#include "kit/native/ad_overlay_canvas.h"
#include "game/ui/pages/present_page/present_page.h"
#include "game/ui/pages/settle_page/settle_page.h"
#include "game/ui/ui_manager.h"

using namespace engine;

namespace {
// The middle of a board cell in the world (row 0 is the far edge, at the largest Z).
Vector3 CellCentre(Vector2Int c, int rows) {
  return {static_cast<float>(c.x) + 0.5f, 0.f, static_cast<float>(rows - c.y) - 0.5f};
}


// Inside the screen with room for a finger.
bool OnScreen(const Vector3& p) {
  constexpr float kMargin = 8.f;
  return p.z > 0 && p.x >= kMargin && p.y >= kMargin && p.x <= static_cast<float>(Screen::width) - kMargin &&
         p.y <= static_cast<float>(Screen::height) - kMargin;
}

// The pedestrian walks two units a second. While a car sent now covers a cell of its walk
// (give or take the margin), the pedestrian must stay this far from that cell's middle:
// its own half width, the car's half width and some room.
constexpr float kPedestrianSpeed = 2.f;
constexpr float kCrossingMargin = 0.15f;
constexpr float kPedestrianClearance = 0.9f;
// A gate stays open 2.5 s; a car sent later than this after it opened may meet it closing.
constexpr double kGateOpenWindow = 1.2;

// The page opened from this template, if it is open and of this class: one look-up by
// the template's name, one cast of the page found.
template <class Page>
Page* OpenPage(const Prefab* page) {
  if (!page || !UIManager::IsOpened(page)) return nullptr;
  const auto& pages = UIManager::pages();
  const auto it = pages.find(page->name);
  return it == pages.end() ? nullptr : dynamic_cast<Page*>(it->second);
}

// Presses and releases at the middle of a button on screen, as a finger does; a page
// still blocking its input (opening, or its mask up) simply swallows the tap.
bool Tap(const Button* button) {
  if (!button || !button->gameObject()->activeInHierarchy()) return false;
  const RectTransform* rt = AsRectTransform(button->transform());
  if (!rt) return false;
  const Rect r = rt->ScreenRect();
  const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  Input::PushPointer(PointerEvent::Type::Down, centre);
  Input::PushPointer(PointerEvent::Type::Up, centre);
  return true;
}
}  // namespace

void AutoPlayer::Start() {
  // Room for a large board before play starts: the first looks of a level then allocate
  // nothing (a bigger board still grows the lists once).
  constexpr std::size_t kCars = 64, kWalls = 256, kBoardSide = 24;
  puzzle_.walls.reserve(kWalls);
  puzzle_.cars.reserve(kCars);
  cars_.reserve(kCars);
  sent_.reserve(kCars);
  gates_.reserve(kCars);
  grid_.Reset({static_cast<int>(kBoardSide), static_cast<int>(kBoardSide)});
  wallStart_ = std::chrono::steady_clock::now();
  runStart_ = Time::unscaledTime;
  StartCoroutine(Play());
}

bool AutoPlayer::TapPageButton() {
  // The kit's own screens lie over everything: the store-review question and the ad
  // overlays are dismissed first (an ad's close button shows after its countdown).
  if (auto* rate = RateCanvas::Showing()) {
    if (Tap(rate->closeBtn)) ++taps;
    return true;
  }
  if (auto* ads = AdOverlayCanvas::FirstActive()) {
    if (ads->InterstitialShown() || ads->RewardedVideoShown()) {
      if (Tap(ads->InterstitialShown() ? ads->closeInterstitial : ads->closeRewardedVideo)) ++taps;
      return true;
    }
  }
  // A gift over the level-complete page: left by its close button when it offers a video,
  // taken by its plain button when earned (it then has no close button).
  const UIConfig* ui = ConfigManager::UIConfig();
  if (auto* gift = ui ? OpenPage<PresentPage>(ui->Present()) : nullptr) {
    const bool offer = gift->closeBtn && gift->closeBtn->gameObject()->activeInHierarchy();
    if (Tap(offer ? gift->closeBtn : gift->nextLevelBtn)) ++taps;
    return true;
  }
  // Any other pop-up with a close button (the sign-in page opens by itself after the third
  // win, as the level-complete page closes under it) is closed by it first.
  for (const auto& [name, page] : UIManager::pages()) {
    if (!page->IsPopUp || !page->gameObject()->activeSelf()) continue;
    if (buttonsPage_ != page || buttonsTree_ != TreeGeneration::Current()) {
      buttons_.clear();
      page->gameObject()->GetComponentsInChildren(buttons_);
      buttonsPage_ = page;
      buttonsTree_ = TreeGeneration::Current();
    }
    for (Button* b : buttons_)
      if (b->gameObject()->name == "CloseButton" && Tap(b)) {
        ++taps;
        return true;
      }
  }
  if (auto* settle = ui ? OpenPage<SettlePage>(ui->Settle()) : nullptr) {
    if (Tap(settle->nextLevelBtn)) ++taps;
    return true;
  }
  if (auto* defeat = ui ? OpenPage<DefeatPage>(ui->Defeat()) : nullptr) {
    if (Tap(defeat->retryBtn)) ++taps;
    return true;
  }
  return false;
}

void AutoPlayer::BeginAttempt() {
  attemptCounter_ = GameController::CurrentLevelId();
  attemptLevel_ = attemptCounter_ + 1;
  attemptStart_ = Time::unscaledTime;
  attemptSwipes_ = attemptBumps_ = 0;
  sent_.clear();
  failSeen_ = false;
}

bool AutoPlayer::CheckResult() {
  if (attemptCounter_ < 0) BeginAttempt();
  const double took = Time::unscaledTime - attemptStart_;
  auto report = [&](const char* what) {
    std::cout << "level " << attemptLevel_ << ": " << what << " in " << std::fixed << std::setprecision(1) << took
              << " s, " << attemptSwipes_ << " moves, " << attemptBumps_ << " bumps" << std::endl;
  };
  if (GameController::CurrentLevelId() != attemptCounter_ && !GameController::LevelFailed) {
    ++won;
    report("won");
    BeginAttempt();
  } else if (GameController::LevelFailed && !failSeen_) {
    ++lost;
    report("lost");
    failSeen_ = true;
  } else if (failSeen_ && !GameController::LevelFailed) {
    BeginAttempt();  // the retry is a new attempt
  } else if (took > giveUpSeconds) {
    ++lost;
    report("lost (no progress)");
    Finish();  // the board cannot be played on: stop here rather than spin
    return true;
  }
  if (won + lost >= levels) {
    Finish();
    return true;
  }
  return false;
}

void AutoPlayer::Finish() {
  const double simulated = Time::unscaledTime - runStart_;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  std::cout << "autoplay: " << won << " won, " << lost << " lost, " << std::fixed << std::setprecision(1) << simulated
            << " s simulated in " << wall << " s (" << std::setprecision(0) << (wall > 0 ? simulated / wall : 0)
            << " x real time)" << std::endl;
  runSucceeded = lost == 0 && won >= levels;
  runSimulatedSeconds = simulated;
  Application::Quit();
}

void AutoPlayer::TrackGates() {
  // Drop gates no longer on the board, then note when each one opened or closed.
  std::erase_if(gates_, [](const GateState& g) {
    return std::find(LevelObjectsSpawner::obstacles.begin(), LevelObjectsSpawner::obstacles.end(), g.gate) ==
           LevelObjectsSpawner::obstacles.end();
  });
  for (const ObstacleController* o : LevelObjectsSpawner::obstacles) {
    if (!o->isMoving || !o->blockingCollider) continue;
    const bool open = !o->blockingCollider->enabled();
    auto it = std::find_if(gates_.begin(), gates_.end(), [&](const GateState& g) { return g.gate == o; });
    if (it == gates_.end()) {
      // First seen open: how long it has been open is unknown, so wait for the next opening.
      gates_.push_back({o, open, open ? -1e9 : Time::unscaledTime});
    } else if (it->open != open) {
      it->open = open;
      it->since = Time::unscaledTime;
    }
  }
}

bool AutoPlayer::WayHeldUp(const BoardCells& lane) {
  for (const GateState& g : gates_) {
    const ObstacleData& d = g.gate->Data();
    if (!d.Obstacle()) continue;
    const BoardCells cells = CoveredCells(d.Obstacle()->Size(), d.Position(), d.Angle());
    const bool inWay = !(cells.max.x < lane.min.x || lane.max.x < cells.min.x || cells.max.y < lane.min.y ||
                         lane.max.y < cells.min.y);
    if (inWay && (!g.open || Time::unscaledTime - g.since > kGateOpenWindow)) return true;
  }
  return false;
}

bool AutoPlayer::PedestrianInWay(const MovableController& car, const BoardCells& cells, Vector2Int step,
                                 const BoardCells& lane) const {
  const Level* level = LevelController::CurrentLevel;
  if (!level || LevelObjectsSpawner::peoples.empty()) return false;
  const std::vector<Vector2Int>& walk = level->WayPoints();
  auto onWalk = [&](Vector2Int c) {
    for (std::size_t k = 0; k < walk.size(); ++k) {
      const Vector2Int a = walk[k], b = walk[k + 1 < walk.size() ? k + 1 : k];
      if (c.x >= std::min(a.x, b.x) && c.x <= std::max(a.x, b.x) && c.y >= std::min(a.y, b.y) &&
          c.y <= std::max(a.y, b.y))
        return true;
    }
    return false;
  };
  // Seconds the car, from a standing start, takes to drive `d` cells.
  const float accel = std::max(car.acceleration, 0.1f), top = std::max(car.maxSpeed, 0.1f);
  auto timeToDrive = [&](float d) {
    const float ramp = top * top / (2 * accel);
    return d <= ramp ? std::sqrt(2 * d / accel) : top / accel + (d - ramp) / top;
  };
  const int length = step.x != 0 ? cells.max.x - cells.min.x + 1 : cells.max.y - cells.min.y + 1;
  const int rows = puzzle_.size.y;
  for (const PeopleController* p : LevelObjectsSpawner::peoples) {
    if (p->isKnockDown || p->wayPos.empty()) continue;
    // The walk goes back and forth between its ends; a pedestrian that stands now may walk
    // on either way at any moment.
    const Vector3 a = p->wayPos.front(), b = p->wayPos.back(), at = p->transform()->position();
    const Vector3 ab = b - a;
    const float walkLength = glm::length(ab);
    const Vector3 u = walkLength > 1e-4f ? ab / walkLength : Vector3(0.f);
    const float s0 = std::clamp(glm::dot(at - a, u), 0.f, walkLength);
    const float heading = glm::dot(p->transform()->forward(), u) >= 0 ? 1.f : -1.f;
    auto where = [&](float t, float way) {
      if (walkLength <= 1e-4f) return at;
      float s = std::fmod(s0 + way * kPedestrianSpeed * t, 2 * walkLength);
      if (s < 0) s += 2 * walkLength;
      return a + u * (s > walkLength ? 2 * walkLength - s : s);
    };
    for (int y = lane.min.y; y <= lane.max.y; ++y)
      for (int x = lane.min.x; x <= lane.max.x; ++x) {
        if (!onWalk({x, y})) continue;
        // When the car's front reaches this cell and when its back has left it.
        const int gap = step.x > 0 ? x - cells.max.x - 1 : step.x < 0 ? cells.min.x - 1 - x
                      : step.y > 0 ? y - cells.max.y - 1 : cells.min.y - 1 - y;
        const float enter = std::max(0.f, timeToDrive(static_cast<float>(gap)) - kCrossingMargin);
        const float leave = timeToDrive(static_cast<float>(gap + 1 + length)) + kCrossingMargin;
        const Vector3 crossing = CellCentre({x, y}, rows);
        for (float t = enter; t <= leave; t += 0.05f)
          for (float way : {heading, -heading}) {
            if (way != heading && !p->isPersonStoped) continue;
            const Vector3 d = crossing - where(t, way);
            if (d.x * d.x + d.z * d.z < kPedestrianClearance * kPedestrianClearance) return true;
          }
      }
  }
  return false;
}

bool AutoPlayer::SwipeACar() {
  const Level* level = LevelController::CurrentLevel;
  Camera* cam = CameraController::MainCamera;
  if (!level || !cam || !UITouchHandler::Enabled || GameController::LevelFailed) return false;
  // The board as the solver sees it: cars where they stand now, obstacles other than gates.
  ReadBoardPosition(puzzle_, cars_);
  sent_.reserve(cars_.size());
  puzzle_.FillGrid(grid_);
  TrackGates();

  for (std::size_t i = 0; i < cars_.size(); ++i) {
    MovableController* car = cars_[i];
    if (car->isMoving || car->IsFinishing() || !car->IsInteractable()) continue;
    const solver::Piece& piece = puzzle_.cars[i];
    // A way the solver says is clear, and that no closed gate or passing pedestrian holds up.
    // The first such way; while the tutorial runs, the one it shows (it refuses the other).
    for (Vector2Int way : solver::Ways(piece)) {
      if (!solver::WayClear(grid_, piece, static_cast<int>(i), way) ||
          WayHeldUp(solver::LaneRect(puzzle_.size, piece.cells, way)) ||
          PedestrianInWay(*car, piece.cells, way, solver::LaneRect(puzzle_.size, piece.cells, way)))
        continue;
      if (SwipeCar(i, way)) return true;
      if (!TutorialController::Active()) break;
    }
  }
  return PlayPlannedMove();
}

bool AutoPlayer::PlayPlannedMove() {
  // Only a settled board is a position: nothing driving, bumping or leaving, and no car
  // with a clear way (one that is merely held up by a gate or the pedestrian is waited for).
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    const MovableController* car = cars_[i];
    if (car->isMoving || car->isCollisionMovement || car->IsFinishing() || !car->IsInteractable()) return false;
    for (Vector2Int way : solver::Ways(puzzle_.cars[i]))
      if (solver::WayClear(grid_, puzzle_.cars[i], static_cast<int>(i), way)) return false;
  }
  if (cars_.empty()) return false;
  solver::SearchLimits limits;
  limits.maxStates = 300'000;
  // Too big to search whole, it still looks for a real win taking free cars off first.
  const solver::SearchResult* plan = &search_.Solve(puzzle_, limits);
  if (const solver::Move* move = plan->FirstMove()) {
    const std::size_t i = static_cast<std::size_t>(move->car);
    const BoardCells lane = solver::LaneRect(puzzle_.size, puzzle_.cars[i].cells, move->step);
    if (WayHeldUp(lane) || PedestrianInWay(*cars_[i], puzzle_.cars[i].cells, move->step, lane)) return false;
    Debug::Log("autoplay: no car is free; planned ", move->leaves ? "exit" : "bump", " of car ", i, " (", plan->swipes,
               " swipes, ", plan->bumps, " bumps to win)");
    return SwipeCar(i, move->step);
  }
  // No line of play empties the board (or none was found within the limits): start over.
  Debug::Log("autoplay: the board is ", plan->verdict == solver::Verdict::Lost ? "lost" : "undecided", " after ",
             plan->states, " positions; replaying the level");
  const UIConfig* ui = ConfigManager::UIConfig();
  auto* main = ui ? OpenPage<MainPage>(ui->Main()) : nullptr;
  if (!main || !UITouchHandler::CanReplay || !Tap(main->resetButton)) return false;
  ++taps;
  if (levels > 0) {
    ++lost;
    std::cout << "level " << attemptLevel_ << ": lost (no way out, replayed) in " << std::fixed << std::setprecision(1)
              << Time::unscaledTime - attemptStart_ << " s, " << attemptSwipes_ << " moves, " << attemptBumps_
              << " bumps" << std::endl;
    BeginAttempt();  // the replay is a new attempt
  }
  return true;
}

bool AutoPlayer::SwipeCar(std::size_t i, Vector2Int step) {
  MovableController* car = cars_[i];
  const solver::Piece& piece = puzzle_.cars[i];
  Camera* cam = CameraController::MainCamera;
  // Press where a finger on the screen would pick this car: its box seen from the camera
  // (at a slant a neighbour may cover its middle), trying its middle and then each cell.
  float top = 1.f;
  if (const auto* box = car->GetComponent<BoxCollider>()) top = box->center.y + box->size.y * 0.45f;
  auto picks = [&](const Vector3& p) {
    if (!OnScreen(p)) return false;
    // A page or button over the board takes the press before the board does.
    const Graphic* top = UiSystem::Raycast({p.x, p.y});
    if (!top || !top->gameObject()->GetComponent<UITouchHandler>()) return false;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay({p.x, p.y}), hit, 200.f, 1 << BoardLayers::kCar) || !hit.collider) return false;
    return hit.collider->gameObject()->GetComponentInParent<MovableController>() == car;
  };
  Vector3 at = car->Position() + Vector3(0, top, 0);
  Vector3 s = cam->WorldToScreenPoint(at);
  for (int y = piece.cells.min.y; !picks(s) && y <= piece.cells.max.y; ++y)
    for (int x = piece.cells.min.x; !picks(s) && x <= piece.cells.max.x; ++x) {
      at = CellCentre({x, y}, puzzle_.size.y) + Vector3(0, top, 0);
      s = cam->WorldToScreenPoint(at);
    }
  if (!picks(s)) return false;
  const Vector3 way(static_cast<float>(step.x), 0.f, static_cast<float>(-step.y));  // row - 1 is +Z
  const Vector3 e = cam->WorldToScreenPoint(at + way);
  Vector2 dir(e.x - s.x, e.y - s.y);
  if (glm::length(dir) < 1e-3f) return false;
  // 80 pixels: past the 50-pixel swipe threshold whatever the camera's slant.
  const Vector2 drag = glm::normalize(dir) * 80.f;
  // The tutorial takes only the swipe it shows (its delta is press minus finger).
  if (TutorialController::Active() && !TutorialController::Approve(-drag)) return false;
  Input::PushPointer(PointerEvent::Type::Down, {s.x, s.y});
  Input::PushPointer(PointerEvent::Type::Move, Vector2(s.x, s.y) + drag * 0.5f);
  Input::PushPointer(PointerEvent::Type::Move, Vector2(s.x, s.y) + drag);
  Input::PushPointer(PointerEvent::Type::Up, Vector2(s.x, s.y) + drag);
  ++swipes;
  ++attemptSwipes_;
  Debug::Log("autoplay: swipe ", swipes, " car ", i, " step ", step.x, ",", step.y, " at ", s.x, ",", s.y, " drag ", drag.x, ",", drag.y);
  if (std::find(sent_.begin(), sent_.end(), car) == sent_.end()) sent_.push_back(car);
  return true;
}

Routine AutoPlayer::Play() {
  for (;;) {
    // Real time: a screen that pauses the game (the store-review question) must not
    // freeze the bot that is to dismiss it.
    co_await WaitForSecondsRealtime(interval);
    if (levels > 0 && CheckResult()) co_return;
    // A sent car that stopped on the board again bumped into something; one that is
    // finishing (or gone with its level) is done with.
    std::erase_if(sent_, [this](const MovableController* car) {
      const auto& on = LevelObjectsSpawner::movables;
      if (std::find(on.begin(), on.end(), car) == on.end() || car->IsFinishing()) return true;
      if (car->isMoving) return false;
      ++attemptBumps_;
      return true;
    });
    if (TapPageButton()) continue;
    SwipeACar();
  }
}
