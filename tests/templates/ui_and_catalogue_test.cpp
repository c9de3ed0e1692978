// The screen templates, the shop catalogue naming only registered templates, and the
// tuning reader's handling of bad values.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <tuple>

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_sprites.h"
#include "game/board/ui_touch_handler.h"
#include "game/templates/template_tuning.h"
#include "game/store/store_database.h"
#include "game/store/store_product.h"
#include "game/store/store_sprites.h"
#include "data/config_manager.h"
#include "data/ui_config.h"
#include "engine/render/texture.h"
#include "game/ui/ui_base_page.h"
#include "templates_fixture.h"

using namespace engine;

TEST_F(TemplatesTest, RootCanvasPutsTheBoardTouchAreaFirst) {
  GameObject* root = Make("UI/RootCanvas");
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->GetComponent<Canvas>(), nullptr);
  auto* scaler = root->GetComponent<CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->referenceResolution, Vector2(1080, 1920));
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);
  // GetChild(0) below needs at least one child.
  ASSERT_GE(root->transform()->childCount(), 1);
  GameObject* touch = root->transform()->GetChild(0)->gameObject();
  EXPECT_NE(touch->GetComponent<UITouchHandler>(), nullptr);
  auto* image = touch->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->raycastTarget);
  // Alpha 0 with raycastTarget on: the area can't be seen but still takes presses.
  EXPECT_FLOAT_EQ(image->color.a, 0.f);
}

// Pop-ups keep presses off the board; the other pages take them only on their buttons, so
// the board below stays playable.
TEST_F(TemplatesTest, PagesExistForEveryConfiguredPathAndOnlyPopUpsBlock) {
  struct Case {
    const char* path;
    // Used twice: as the value IsPopUp must have, and to choose whether the page's graphics are
    // checked for presses outside a button.
    bool popUp;
  };
  const Case cases[] = {{"UI/Pages/MainPage", false},     {"UI/Pages/SettlePage", true},  {"UI/Pages/SettingsPage", true},
                        {"UI/Pages/DefeatPage", true},    {"UI/Pages/FlyCoinPage", false}, {"UI/Pages/PresentPage", true},
                        {"UI/Pages/SignInPage", true},    {"UI/Pages/EmojiPage", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    GameObject* page = Make(c.path);
    ASSERT_NE(page, nullptr);
    auto* p = page->GetComponent<UIBasePage>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->IsPopUp, c.popUp);
    ASSERT_NE(page->GetComponent<CanvasGroup>(), nullptr);
    // A pop-up may take presses anywhere, so the button rule below is for the other pages only.
    if (c.popUp) continue;
    std::vector<Graphic*> graphics;
    page->GetComponentsInChildren(graphics, true);
    for (Graphic* g : graphics) {
      if (!g->raycastTarget) continue;
      bool inButton = false;
      // Climbs from the graphic itself up to the root and stops at the first Button, so a button's
      // own image passes, and so does a label nested deeper inside it.
      for (Transform* t = g->transform(); t && !inButton; t = t->parent()) inButton = t->gameObject()->GetComponent<Button>();
      EXPECT_TRUE(inButton) << g->gameObject()->name << " takes presses outside a button";
    }
  }
  GameObject* bg = Make("UI/PopUpBg");
  ASSERT_NE(bg, nullptr);
  EXPECT_NE(bg->GetComponent<CanvasGroup>(), nullptr);
  ASSERT_NE(bg->GetComponent<Image>(), nullptr);
  EXPECT_EQ(bg->GetComponent<Image>()->color.r, 0.f);
}

namespace {
// What an object draws: every renderer's part name and material, so two skins that would
// look the same on the board compare equal.
std::multiset<std::pair<std::string, const Material*>> Looks(GameObject* root) {
  // A multiset, because one object may have several parts with the same name and material, and
  // their number is part of the look. The order in which renderers are found makes no difference.
  std::multiset<std::pair<std::string, const Material*>> looks;
  std::vector<MeshRenderer*> renderers;
  root->GetComponentsInChildren(renderers, true);
  // Materials are compared by address, so two parts match only when they share the same material
  // object.
  for (const MeshRenderer* r : renderers) looks.insert({r->gameObject()->name, r->sharedMaterial()});
  return looks;
}
}  // namespace

// One pass over the products checks each by its kind and collects ids, looks and colours; the
// comparisons between products come after the loop, once the sets are full.
TEST_F(TemplatesTest, TheCatalogueHoldsEverySkinWithItsOwnLook) {
  const StoreDatabase* db = Resources::Load<StoreDatabase>("Store/StoreDatabase");
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(db->products.size(), 27u);  // owning all of them is "every skin"
  // One slot per product type, indexed by the enum's value. The array and the two loops up to 4
  // below have to grow with the enum.
  int defaults[4] = {0, 0, 0, 0};
  std::set<int> ids;
  std::vector<int> peopleIds, particleIds;
  std::set<std::multiset<std::pair<std::string, const Material*>>> carLooks, themeLooks;
  std::set<std::tuple<float, float, float>> trailColours;
  for (const auto& p : db->products) {
    SCOPED_TRACE(p->productName);
    // insert gives false in `second` when the id is already there, which is how a duplicate shows.
    EXPECT_TRUE(ids.insert(p->id).second) << "id " << p->id << " twice";
    if (p->isDefault) defaults[static_cast<int>(p->type)]++;
    if (auto* car = dynamic_cast<CarSkinProduct*>(p.get())) {
      ASSERT_EQ(car->movableTemplates.size(), 3u);
      for (int i = 0; i < 3; ++i) ASSERT_NE(car->GetMovableObject(i), nullptr) << i;
      // The last of the three templates, index 2, stands for the whole skin in the comparison.
      carLooks.insert(Looks(Instantiate(car->GetMovableObject(2))));
    } else if (auto* env = dynamic_cast<EnvironmentSkinProduct*>(p.get())) {
      ASSERT_NE(env->SkinTemplate(), nullptr);
      ASSERT_EQ(env->obstacleModels.size(), 9u);
      // Asserted for all nine paths first, since the loop below instantiates the same prefabs
      // without a check.
      for (const auto& path : env->obstacleModels) ASSERT_NE(Resources::LoadPrefab(path), nullptr) << path;
      // The theme shows on the obstacles too, not only around the lot.
      auto looks = Looks(Instantiate(env->SkinTemplate()));
      // Merging into a multiset moves every entry over, equal ones included, so the obstacles'
      // parts add to those of the surroundings and none is dropped.
      for (const auto& path : env->obstacleModels) looks.merge(Looks(Instantiate(Resources::LoadPrefab(path))));
      themeLooks.insert(looks);
    } else if (auto* people = dynamic_cast<PeopleSkinProduct*>(p.get())) {
      EXPECT_NE(people->SkinTemplate(), nullptr);
      peopleIds.push_back(p->id);
    } else if (auto* particle = dynamic_cast<CarParticleProduct*>(p.get())) {
      ASSERT_NE(particle->CarParticleTemplate(), nullptr);
      GameObject* trail = Instantiate(particle->CarParticleTemplate());
      ASSERT_NE(trail->GetComponent<ParticleSystem>(), nullptr);
      const Color c = trail->GetComponent<ParticleSystem>()->startColor;
      // Alpha is left out, so two trails that differ only in transparency count as one colour and
      // fail the size check below.
      trailColours.insert({c.r, c.g, c.b});
      particleIds.push_back(p->id);
    }
  }
  // Exactly one default per type: both a type with none and a type with two fail.
  for (int type = 0; type < 4; ++type) EXPECT_EQ(defaults[type], 1) << type;
  // People skins are 19..27 in catalogue order: skin k is child k of the pedestrian.
  EXPECT_EQ(peopleIds, (std::vector<int>{19, 20, 21, 22, 23, 24, 25, 26, 27}));
  // Guards `front()` below.
  ASSERT_FALSE(particleIds.empty());
  EXPECT_EQ(particleIds.front(), 28);
  for (int id : particleIds) EXPECT_GE(id, 28);
  // A set keeps one copy of equal looks, so a skin that repeats another's look does not raise the
  // count. The themes and trail colours below work the same way.
  EXPECT_EQ(carLooks.size(), 6u) << "car skins that look alike";
  EXPECT_EQ(themeLooks.size(), 4u) << "environment themes that look alike";
  EXPECT_EQ(trailColours.size(), particleIds.size()) << "trails of one colour";
  // A category with more products than a page holds goes on over a second page.
  for (int type = 0; type < 4; ++type) {
    const auto pages = db->GetProductsByPageDictionary(static_cast<StoreProductType>(type));
    int count = 0;
    for (const auto& [page, products] : pages) count += static_cast<int>(products.size());
    // Worked example: the nine pedestrian skins give 9 > 6, so two pages; a type with six products
    // or fewer has to fit on one.
    EXPECT_EQ(pages.size(), count > 6 ? 2u : 1u) << "type " << type;
  }
}

// Each picture is a shipped PNG of the size the shop asks for (a product added without
// running the capture fails here: its pictures would be drawn in code, and said).
TEST_F(TemplatesTest, EveryProductHasItsOwnShippedIconLockedIconAndPreview) {
  const StoreDatabase* db = Resources::Load<StoreDatabase>("Store/StoreDatabase");
  const UIConfig* ui = ConfigManager::UIConfig();
  ASSERT_NE(db, nullptr);
  ASSERT_NE(ui, nullptr);
  // Drops pictures kept from earlier tests, so each is fetched anew while the listener below is on
  // and any report about it is caught.
  store_sprites::Reset();
  std::string reports;
  const int listener = Debug::AddListener([&](LogType type, const std::string& line) {
    if (type != LogType::Log) reports += line + "\n";
  });
  std::set<std::vector<std::uint8_t>> icons;
  for (const auto& p : db->products) {
    SCOPED_TRACE(p->productName);
    for (const std::string* name : {&p->unlockedIcon, &p->lockedIcon, &p->previewSprite}) {
      // The shop's names must also be listed in UIConfig, under the atlas that store_sprites
      // serves.
      const AtlasSprite* entry = ui->GetSpriteByName(*name);
      ASSERT_NE(entry, nullptr) << *name << " is in no atlas of UIConfig";
      EXPECT_EQ(entry->atlas, store_sprites::kAtlas);
      const Sprite* picture = store_sprites::Get(*db, *name);
      ASSERT_NE(picture, nullptr) << *name;
      // The expected width depends on which of the product's names is asked for; the next check
      // makes the picture square.
      EXPECT_EQ(picture->texture->width, store_sprites::PictureSize(*p, *name)) << *name;
      EXPECT_EQ(picture->texture->height, picture->texture->width) << *name;
    }
    // These lookups can be used without a null check, because the loop above has asserted the same
    // three names.
    const Sprite* icon = store_sprites::Get(*db, p->unlockedIcon);
    const Sprite* locked = store_sprites::Get(*db, p->lockedIcon);
    EXPECT_NE(icon->texture->pixels, locked->texture->pixels) << "the locked icon looks unlocked";
    EXPECT_GT(store_sprites::Get(*db, p->previewSprite)->texture->width, icon->texture->width);
    // Whole pixel buffers are compared, so only icons identical in every byte count as the same.
    EXPECT_TRUE(icons.insert(icon->texture->pixels).second) << "an icon like another product's";
  }
  // Asked while the listener is still on, so a name belonging to no product has to give null
  // without a report.
  EXPECT_EQ(store_sprites::Get(*db, "Store/Icon_99"), nullptr);
  Debug::RemoveListener(listener);
  EXPECT_EQ(reports, "") << "pictures missing from assets/Sprites: run scripts/update-store-pictures.sh";
}

// The game's icons and emoji faces are in the atlas, each painted, in the order texts name
// the emoji by ("<sprite=6>" is heart_eyes).
TEST_F(TemplatesTest, TheGameIconsAndEmojiArePaintedInTheAtlas) {
  for (const char* name : {"replay", "bubble", "coin", "video", "gift", "settings", "close", "arrow_left", "check", "lock",
                           "star", "hand", "shop", "sound_on", "sound_off", "music_on", "music_off", "vibration_on",
                           "vibration_off", "crying", "sick"}) {
    engine::Sprite* s = engine::UiSprites::Get(name);
    ASSERT_NE(s, nullptr) << name;
    // All icons share one texture, and each sprite is only a rectangle in it.
    EXPECT_EQ(s->texture, engine::UiSprites::Atlas());
    int cx = static_cast<int>(s->rect.x + s->rect.width / 2), cy = static_cast<int>(s->rect.y + s->rect.height / 2);
    int painted = 0;
    // Looks at 25 x 25 pixels around the sprite's centre and counts those whose fourth byte, the
    // alpha, is above 0; one is enough. The window is not clamped, so a sprite's centre must lie
    // at least 12 pixels inside the atlas.
    for (int dy = -12; dy <= 12; ++dy)
      for (int dx = -12; dx <= 12; ++dx) painted += s->texture->pixels[((cy + dy) * s->texture->width + cx + dx) * 4 + 3] > 0;
    EXPECT_GT(painted, 0) << name;
  }
  EXPECT_EQ(engine::UiSprites::EmojiCount(), 20);
  // Compares pointers: the number and the name must lead to the same sprite object.
  EXPECT_EQ(engine::UiSprites::Emoji(6), engine::UiSprites::Get("heart_eyes"));
}

TEST(TemplateTuningTest, BadValuesFallBackAndAreLoggedOnceWithFileAndKey) {
  std::vector<std::string> errors;
  const int id = Debug::AddListener([&](LogType type, const std::string& message) {
    if (type == LogType::Error) errors.push_back(message);
  });
  // "speed" is text where a number is read, and "size" has two numbers where three are needed; the
  // remaining entries are well formed.
  TemplateTuning t(nlohmann::json::parse(R"({"speed": "fast", "size": [1, 2], "ok": {"n": 3},
                                             "list": [{"c": [1, 0, 0]}]})"),
                   "Templates/Test.json");
  EXPECT_FLOAT_EQ(t.Float("speed", 7.f), 7.f);
  // The same bad key read again gives the fallback again but must not add a second error.
  EXPECT_FLOAT_EQ(t.Float("speed", 7.f), 7.f);
  EXPECT_EQ(t.Vec3("size", {1, 1, 1}), Vector3(1, 1, 1));
  EXPECT_FLOAT_EQ(t.Float("ok.n", 0.f), 3.f);
  // An absent key is no error: the fallback comes back silently, as the count of two below
  // confirms.
  EXPECT_FLOAT_EQ(t.Float("missing.key", 5.f), 5.f);
  // A number in the path picks a list element, and a colour of three numbers gets alpha 1.
  EXPECT_EQ(t.Color("list.0.c", Color::white()), Color(1, 0, 0, 1));
  // Index 3 is past the end of the one-element list and is treated like an absent key.
  EXPECT_EQ(t.Color("list.3.c", Color::white()), Color::white());
  Debug::RemoveListener(id);
  // Seven reads leave two errors, one for "speed" and one for "size", in the order they were first
  // read.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Templates/Test.json: speed"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Templates/Test.json: size"), std::string::npos) << errors[1];
}
