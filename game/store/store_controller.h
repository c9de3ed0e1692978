#pragma once
// Catalogue and ownership: which products the player owns and has selected, saved as
// JSON in "StoreData.dat" of the data folder.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/store/store_database.h"
#include "game/store/store_save_data.h"

class StoreController : public engine::MonoBehaviour {
 public:
  static constexpr const char* SAVE_FILE_NAME = "StoreData.dat";
  static constexpr const char* DATABASE_PATH = "Store/StoreDatabase";

  // Listeners of a changed selection (the game flow applies skins, the shop redraws).
  using ProductSelected = std::function<void(StoreProduct*)>;
  static int AddProductSelectedListener(ProductSelected fn);
  static void RemoveProductSelectedListener(int id);

  static StoreDatabase* Database();
  static bool IsInitialized();
  static StoreSaveData& savedData();

  // Brings the catalogue and the save data up (the component does this when created).
  static void Initialise(StoreDatabase* database);
  static void Shutdown();

  static StoreProduct* GetProduct(int id);
  static StoreProduct* GetSelectedProduct(StoreProductType type);
  static int GetSelectedProductSkinID(int type);
  static void SetSelectedProductSkinID(StoreProductType type, int id);
  static bool IsProductUnlocked(int id);
  static bool IsProductUnlocked(const StoreProduct* product) { return product && IsProductUnlocked(product->id); }
  static void UnlockProduct(int id);
  static void UnlockProduct(StoreProduct* product) {
    if (product) UnlockProduct(product->id);
  }
  static bool TryToBuyProduct(StoreProduct* product);
  static bool TryToBuyProduct(int id) { return TryToBuyProduct(GetProduct(id)); }
  static bool TryToSelectProduct(int id);
  static bool TryToSelectProduct(StoreProduct* product) { return product && TryToSelectProduct(product->id); }
  static StoreProduct* GetRandomLockedProduct();
  static StoreProduct* GetRandomLockedProduct(StoreProductType type);
  static int ProductIdToTemplateIndex(int id, StoreProductType type);
  static int GetDefaultProductId(StoreProductType type);
  static void Save();
  static void LoadSave();
  static std::string SavePath();

  // The catalogue Awake opens the shop with; nullptr loads the asset at DATABASE_PATH.
  StoreDatabase* database = nullptr;

  void Awake() override;
  void OnApplicationFocus(bool focus) override;
  void OnDestroy() override;
};
