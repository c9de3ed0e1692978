/*
 * Holds one shop state for the whole process behind static methods; the component opens it on
 * Awake and saves it on lost focus and on destruction. Opening stores the catalogue, then loads
 * the save file, which either gets its selections checked against the catalogue or, with nothing
 * owned, unlocks the defaults. Buying and unlocking record the id as owned, then go through
 * selection, which writes the file and calls the listeners. Saving does nothing until a catalogue
 * has been opened.
 */
#include "game/store/store_controller.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/json_limits.h"
#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/platform/file_store.h"
#include "game/progress/record_manager.h"
#include "game/store/store_sprites.h"

using namespace engine;

namespace {
struct StoreState {
  StoreDatabase* database = nullptr;
  bool initialized = false;
  StoreSaveData saved;
  std::vector<std::pair<int, StoreController::ProductSelected>> listeners;
  int nextListener = 1;
};
StoreState& Store() {
  static StoreState s;
  return s;
}
int& SelectedSlot(StoreSaveData& d, StoreProductType t) {
  switch (t) {
    case StoreProductType::CharacterSkin: return d.selectedCharacterSkinId;
    case StoreProductType::EnvironmentSkin: return d.selectedEnvironmentSkinId;
    case StoreProductType::PeopleSkin: return d.selectedPeopleSkinId;
    case StoreProductType::CharacterParticleSkin: return d.selectedCharacterParticleSkinId;
  }
  return d.selectedCharacterSkinId;
}
const char* SelectedField(StoreProductType t) {
  switch (t) {
    case StoreProductType::CharacterSkin: return "selectedCharacterSkinId";
    case StoreProductType::EnvironmentSkin: return "selectedEnvironmentSkinId";
    case StoreProductType::PeopleSkin: return "selectedPeopleSkinId";
    case StoreProductType::CharacterParticleSkin: return "selectedCharacterParticleSkinId";
  }
  return "selectedCharacterSkinId";
}
// Matches id and category together and gives null on a miss, unlike GetProduct, which falls back
// to the first product.
StoreProduct* FindProduct(int id, StoreProductType type) {
  if (StoreDatabase* db = Store().database)
    for (auto& p : db->products)
      if (p->id == id && p->type == type) return p.get();
  return nullptr;
}
// A stored selection naming no product of its category (an older catalogue, a hand edit)
// would leave the board without that skin for good, the environment's lot and roads
// included: it falls back to the category's default, which is stored.
void RepairSelections(const std::string& path) {
  StoreState& s = Store();
  std::string repairs;  // one line for the file, however many fields
  for (int t = 0; t < 4; ++t) {
    const auto type = static_cast<StoreProductType>(t);
    int& slot = SelectedSlot(s.saved, type);
    if (FindProduct(slot, type)) continue;
    const int fix = StoreController::GetDefaultProductId(type);
    if (!FindProduct(fix, type)) continue;  // the catalogue has none of this kind
    repairs += Str(repairs.empty() ? "" : "; ", SelectedField(type), ": ", slot, " is not a product of its kind, using ", fix);
    // Written straight to the slot, so no listener is called and one Save at the end covers all
    // four categories. With slot 42 unknown and product 7 the first of its category, 42 becomes 7,
    // which is also marked as owned.
    slot = fix;
    if (!s.saved.IsProductUnlocked(fix)) s.saved.UnlockProduct(fix);
  }
  if (repairs.empty()) return;
  Debug::LogWarning(Str(path, ": ", repairs));
  StoreController::Save();
}
}  // namespace

// The first call returns 1, the next 2; the number is the handle for removal, as std::function
// objects cannot be compared with each other.
int StoreController::AddProductSelectedListener(ProductSelected fn) {
  Store().listeners.emplace_back(Store().nextListener, std::move(fn));
  return Store().nextListener++;
}

void StoreController::RemoveProductSelectedListener(int id) {
  std::erase_if(Store().listeners, [id](const auto& p) { return p.first == id; });
}

StoreDatabase* StoreController::Database() { return Store().database; }
bool StoreController::IsInitialized() { return Store().initialized; }
StoreSaveData& StoreController::savedData() { return Store().saved; }
std::string StoreController::SavePath() { return Application::persistentDataPath() + "/" + SAVE_FILE_NAME; }

void StoreController::Initialise(StoreDatabase* database) {
  Store().database = database;
  if (!database) {
    Debug::LogError(Str("[Store Database]: ", DATABASE_PATH, " is missing; the shop has no products"));
    return;
  }
  database->Init();
  store_sprites::InstallResolver();
  // Must be set before LoadSave: repaired selections and default unlocks end in Save, which
  // returns early while this is false.
  Store().initialized = true;
  RecordData::unlockedProductCount = [] { return static_cast<int>(Store().saved.unlockedProductsIds.size()); };
  LoadSave();
}

// Saves first, because Save does nothing once the flag is cleared and the selections are gone once
// the data is reset. Listeners stay registered.
void StoreController::Shutdown() {
  if (Store().initialized) Save();
  Store().database = nullptr;
  Store().initialized = false;
  Store().saved = StoreSaveData{};
}

void StoreController::Awake() {
  Initialise(database ? database : Resources::Load<StoreDatabase>(DATABASE_PATH));
}

void StoreController::OnApplicationFocus(bool focus) {
  if (!focus) Save();
}

void StoreController::OnDestroy() { Save(); }

void StoreController::LoadSave() {
  StoreState& s = Store();
  s.saved = StoreSaveData{};
  const std::string path = SavePath();
  std::error_code ec;
  // symlink_status looks at a link itself, not at its target. A missing file satisfies neither
  // test below, so loading goes on to the default skins.
  const auto status = std::filesystem::symlink_status(path, ec);
  // Not a regular file (a directory, a FIFO, a link): reported once, never read nor replaced.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) ReportNotAFile(path);
  if (std::filesystem::is_regular_file(status)) {
    ReadFault fault;
    auto text = ReadStoredFile(path, &fault);
    const std::string limit = text ? JsonLimitFault(*text) : fault.text;
    bool ok = false;
    if (!limit.empty()) {
      Debug::LogError(Str(path, ": the shop's save data is unreadable (", limit, ")"));
    } else if (text) {
      JsonSourceScope source(path);
      try {
        s.saved = nlohmann::json::parse(*text).get<StoreSaveData>();
        ok = true;
      } catch (const nlohmann::json::exception& e) {
        Debug::LogError(Str(path, ": the shop's save data is unreadable (", e.what(), ")"));
      }
    }
    if (!ok) {
      // Keep the bad file for support and start over with the defaults unlocked.
      std::string kept = KeepCorruptFile(path);
      if (!kept.empty()) Debug::LogError(Str(path, ": kept aside as ", kept, "; starting from the default skins"));
      s.saved = StoreSaveData{};
    }
  }
  // Nothing owned covers a first launch, a rejected file and a save with an empty list; all three
  // go on to the defaults.
  if (!s.saved.unlockedProductsIds.empty()) {
    RepairSelections(path);
    return;
  }
  Debug::Log("[Store Module] Default skins initialization.");
  if (!s.database) return;
  // Each unlock also selects, so of two defaults in one category the later in the catalogue ends
  // up selected.
  for (int id : s.database->GetDefaultSkinsIDs()) UnlockProduct(id);
}

void StoreController::Save() {
  // Without this guard a save before opening, or after Shutdown, would overwrite the player's file
  // with empty data.
  if (!Store().initialized) return;
  WriteFileAtomic(SavePath(), nlohmann::json(Store().saved).dump());
}

// An unknown id yields the first product, and only an empty or absent catalogue yields null, so
// callers that need an exact match must compare the id.
StoreProduct* StoreController::GetProduct(int id) {
  StoreDatabase* db = Store().database;
  if (!db || db->products.empty()) return nullptr;
  for (auto& p : db->products)
    if (p->id == id) return p.get();
  Debug::Log(Str("Product with id: ", id, " is not found."));
  return db->products.front().get();
}

int StoreController::GetSelectedProductSkinID(int type) {
  if (type < 0 || type > 3) {
    Debug::Log("wrong productType");
    return -1;
  }
  return SelectedSlot(Store().saved, static_cast<StoreProductType>(type));
}

StoreProduct* StoreController::GetSelectedProduct(StoreProductType type) {
  StoreProduct* p = GetProduct(GetSelectedProductSkinID(static_cast<int>(type)));
  // Callers cast to the kind they asked for: another kind's product would read as none.
  if (p && p->type != type) p = FindProduct(GetDefaultProductId(type), type);
  return p;
}

void StoreController::SetSelectedProductSkinID(StoreProductType type, int id) { SelectedSlot(Store().saved, type) = id; }

bool StoreController::IsProductUnlocked(int id) { return Store().saved.IsProductUnlocked(id); }

void StoreController::UnlockProduct(int id) {
  Store().saved.UnlockProduct(id);
  // Selection saves only when it changes a slot; a false result therefore needs its own Save to
  // keep the unlock.
  if (!TryToSelectProduct(id)) Save();
}

bool StoreController::TryToSelectProduct(int id) {
  StoreProduct* p = GetProduct(id);
  // Without the id comparison, an unknown id could select the first product through GetProduct's
  // fallback.
  if (!p || p->id != id || !IsProductUnlocked(id)) return false;
  int& slot = SelectedSlot(Store().saved, p->type);
  if (slot == id) return false;
  slot = id;
  // Stored at once: a browser tab reloaded or a phone's app killed says no goodbye.
  Save();
  // Listeners may add or remove listeners: call over a copy.
  auto listeners = Store().listeners;
  // A listener removed during the loop still gets this call; one added during it does not.
  for (auto& [lid, fn] : listeners) fn(p);
  return true;
}

bool StoreController::TryToBuyProduct(StoreProduct* product) {
  if (!product || !product->CanBeUnlocked()) return false;
  product->Unlock();
  // Ownership is recorded before selecting, since TryToSelectProduct refuses ids that are not
  // owned.
  Store().saved.UnlockProduct(product->id);
  if (!TryToSelectProduct(product->id)) Save();
  return true;
}

StoreProduct* StoreController::GetRandomLockedProduct() {
  return Store().database ? Store().database->GetRandomLockedProduct() : nullptr;
}
StoreProduct* StoreController::GetRandomLockedProduct(StoreProductType type) {
  return Store().database ? Store().database->GetRandomLockedProduct(type) : nullptr;
}

// Counts only products of the same category: with ids 1 (character), 5 (environment) and 2
// (character), character id 2 gives 1. An unknown id gives 0, the same as the first product.
int StoreController::ProductIdToTemplateIndex(int id, StoreProductType type) {
  if (!Store().database) return 0;
  int index = 0;
  for (auto& p : Store().database->products) {
    if (p->type != type) continue;
    if (p->id == id) return index;
    ++index;
  }
  return 0;
}

// Takes the first product of the category in catalogue order, without looking at isDefault. 0 also
// means none was found, so RepairSelections checks the result with FindProduct.
int StoreController::GetDefaultProductId(StoreProductType type) {
  if (!Store().database) return 0;
  for (auto& p : Store().database->products)
    if (p->type == type) return p->id;
  return 0;
}
