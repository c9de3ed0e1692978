#pragma once
// The shop's catalogue and prices.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/resources.h"
#include "game/store/store_product.h"

class StoreDatabase : public engine::ScriptableObject {
 public:
  std::vector<std::unique_ptr<StoreProduct>> products;  // catalogue order
  int characterSkinPrice = 500, environmentSkinPrice = 500, peopleSkinPrice = 500;
  int coinsForAdsAmount = 200;

  void Init();
  // 500 per purchase already made in the category, plus one, capped at 2000; -1 (logged)
  // for a type outside the four categories.
  int GetProductPrice(int type) const;
  std::vector<int> GetDefaultSkinsIDs() const;
  std::vector<StoreProduct*> GetProductsByPage(StorePageName page, StoreProductType type) const;
  std::vector<StoreProduct*> GetAllProductsByPage(StorePageName page) const;
  std::map<StorePageName, std::vector<StoreProduct*>> GetProductsByPageDictionary(StoreProductType type) const;
  std::vector<int> GetPagesAmountPerProducts() const;
  StoreProduct* GetRandomLockedProduct() const;
  StoreProduct* GetRandomLockedProduct(StoreProductType type) const;

  static std::unique_ptr<StoreDatabase> FromJson(const nlohmann::json& j, const std::string& file);
};

// How many random unlocks the player has bought per category; the progress record keeps them.
int StorePurchasesMade(StoreProductType type);
