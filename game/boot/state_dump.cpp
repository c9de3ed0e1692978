#include "game/boot/state_dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/board_placement.h"
#include "data/level_database.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/font.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "kit/native/ad_overlay_canvas.h"
#include "game/level/camera_controller.h"
#include "game/board/movable_controller.h"
#include "game/level/game_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_objects_spawner.h"
#include "game/ui/ui_base_page.h"
#include "game/ui/ui_manager.h"
#include "kit/audio/audio_manager.h"
#include "kit/localization/localization_package.h"
#include "kit/realname/real_name_auth_canvas.h"
#include "kit/realname/real_name_auth_manager.h"

using nlohmann::json;

namespace {
int KindIndex(const MovableObject* kind) {
  const LevelDatabase* db = GameController::LevelDatabase();
  if (!db) return -1;
  for (int i = 0; i < db->MovableObjectsCount(); ++i)
    if (db->GetMovableObject(i) == kind) return i;
  return -1;
}

// Where the car shows on the screen (engine screen coordinates, y up): the top of its
// middle, where a finger picks it; null before a camera is there.
json ScreenPoint(const MovableController& car) {
  const engine::Camera* cam = CameraController::MainCamera;
  if (!cam) return nullptr;
  const engine::Vector3 s = cam->WorldToScreenPoint(car.Position() + engine::Vector3(0, 0.9f, 0));
  return {s.x, s.y};
}

// Calls `add(page name, component, its rect transform)` for each shown component of type T
// on the open pages.
template <class T, class Add>
json OnOpenPages(Add add) {
  json out = json::array();
  for (const auto& [name, page] : UIManager::pages()) {
    if (!page || !page->gameObject()->activeSelf()) continue;
    std::vector<T*> found;
    page->gameObject()->GetComponentsInChildren(found);
    for (const T* c : found) {
      const auto* rt = dynamic_cast<const engine::RectTransform*>(c->transform());
      if (rt && c->gameObject()->activeInHierarchy()) add(out, name, *c, *rt);
    }
  }
  return out;
}

// The active buttons of the open pages with the middle of each on the screen, so a test
// driving the real window knows where to click.
json OpenButtons() {
  return OnOpenPages<engine::Button>([](json& out, const std::string& page, const engine::Button& b,
                                        const engine::RectTransform& rt) {
    const engine::Rect r = rt.ScreenRect();
    out.push_back({{"page", page}, {"name", b.gameObject()->name}, {"screen", {r.x + r.width * 0.5f, r.y + r.height * 0.5f}}});
  });
}

// The shown texts of the open pages: where each is on the screen and its letters' height
// in pixels, so a screenshot's contrast can be measured text by text. Label shadows are
// left out (they are part of how a text looks, not a text).
json OpenTexts() {
  return OnOpenPages<engine::Text>([](json& out, const std::string& page, const engine::Text& t,
                                      const engine::RectTransform& rt) {
    const std::string& object = t.gameObject()->name;
    const bool shadow = object.size() > 6 && object.compare(object.size() - 6, 6, "Shadow") == 0;
    if (shadow || t.text.empty()) return;
    const engine::Rect r = rt.ScreenRect();
    const float scale = rt.rect().height > 0.f ? r.height / rt.rect().height : 0.f;
    out.push_back({{"page", page}, {"name", object}, {"text", t.text}, {"rect", {r.x, r.y, r.width, r.height}},
                   {"pixels", t.fontSize * scale}});
  });
}

// Which of the SDK emulator's ads are up.
json AdsShown() {
  const auto* ads = engine::FindObjectOfType<AdOverlayCanvas>(false);
  if (!ads) return {{"banner", false}, {"interstitial", false}, {"rewardedVideo", false}};
  return {{"banner", ads->BannerShown()}, {"interstitial", ads->InterstitialShown()},
          {"rewardedVideo", ads->RewardedVideoShown()}};
}

// The SDK emulator's ad buttons while an ad is up (the rewarded video's claim and close).
json OverlayButtons() {
  json out = json::array();
  const auto* ads = engine::FindObjectOfType<AdOverlayCanvas>(false);
  if (!ads) return out;
  for (const engine::Button* b : {ads->getVideoReward, ads->closeRewardedVideo, ads->closeInterstitial}) {
    const auto* rt = b ? dynamic_cast<const engine::RectTransform*>(b->transform()) : nullptr;
    if (!rt || !b->gameObject()->activeInHierarchy()) continue;
    const engine::Rect r = rt->ScreenRect();
    out.push_back({{"name", b->gameObject()->name}, {"screen", {r.x + r.width * 0.5f, r.y + r.height * 0.5f}}});
  }
  return out;
}

}  // namespace

json DumpGameState() {
  json j;
  j["CurrentLevelId"] = GameController::CurrentLevelId();
  j["ActualLevelId"] = GameController::ActualLevelId();
  j["CoinsCount"] = GameController::CoinsCount();
  j["WinStage"] = GameController::WinStage;
  j["StartStage"] = GameController::StartStage;
  j["LevelFailed"] = GameController::LevelFailed;
  j["LevelPassedNum"] = GameController::LevelPassedNum;
  const Level* level = LevelController::CurrentLevel;
  if (level) j["boardSize"] = {level->Size().x, level->Size().y};
  json cars = json::array();
  for (const MovableController* car : LevelObjectsSpawner::movables) {
    const MovableObjectData& d = car->Data();
    const Vector2Int cell = car->CurrentCell();
    const engine::Vector3 p = car->Position();
    cars.push_back({{"kind", KindIndex(d.MovableObject())},
                    {"cell", {cell.x, cell.y}},
                    {"designedCell", {d.Position().x, d.Position().y}},
                    {"angle", d.Angle()},
                    {"position", {p.x, p.y, p.z}},
                    {"finishing", car->IsFinishing()},
                    {"moving", car->isMoving},
                    {"screen", ScreenPoint(*car)}});
  }
  j["cars"] = cars;
  j["obstacles"] = LevelObjectsSpawner::obstacles.size();
  j["people"] = LevelObjectsSpawner::peoples.size();
  j["pagesOpen"] = UIManager::OpenPageNames();
  j["buttons"] = OpenButtons();
  if (const RealNameAuthCanvas* realName = RealNameAuthManager::realNameAuthCanvas.Get()) {
    json controls = json::array();
    std::vector<engine::Selectable*> selectables;
    realName->gameObject()->GetComponentsInChildren(selectables);
    for (const engine::Selectable* c : selectables) {
      const auto* rt = dynamic_cast<const engine::RectTransform*>(c->transform());
      if (!rt) continue;
      const engine::Rect r = rt->ScreenRect();
      json control = {{"name", c->gameObject()->name}, {"shown", c->gameObject()->activeInHierarchy()},
                      {"screen", {r.x + r.width * 0.5f, r.y + r.height * 0.5f}}};
      // Whether a field is being edited and how much it holds, never what: it is personal.
      if (const auto* field = dynamic_cast<const engine::InputField*>(c))
        control["field"] = {{"focused", field->isFocused()}, {"characters", engine::Utf8Length(field->text())}};
      controls.push_back(std::move(control));
    }
    j["realName"] = {{"shown", realName->IsShown()},
                     {"pane", static_cast<int>(realName->shownPane())},
                     {"verified", RealNameAuthManager::IsRealNameAuthed()},
                     {"controls", controls}};
  } else {
    j["realName"] = {{"shown", false}, {"verified", RealNameAuthManager::IsRealNameAuthed()}};
  }
  j["texts"] = OpenTexts();
  j["overlayButtons"] = OverlayButtons();
  j["ads"] = AdsShown();
  j["language"] = LocalizationPackage::CurrentLanguage();
  const engine::AudioClip* music = AudioManager::ActiveMusic().empty() ? nullptr : AudioManager::ActiveMusic()[0]->clip();
  j["audio"] = {{"music", music ? music->name : ""},
                {"sources", AudioManager::AudioSources().size()},
                {"IsAudioEnabled", AudioManager::IsAudioEnabled()},
                {"IsMusicEnabled", AudioManager::IsMusicEnabled()},
                {"Volume", AudioManager::Volume()}};
  return j;
}
