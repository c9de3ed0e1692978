/*
 * Answers questions about the product catalogue, which FromJson builds as an owned list in file
 * order. The page queries filter that list into vectors of raw pointers, valid only as long as the
 * database keeps its products. Prices rise with the number of purchases made in a category, and a
 * random pick is limited to products still locked.
 */
#include "game/store/store_database.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/progress/record_manager.h"

using engine::Debug;
using engine::Str;

void StoreDatabase::Init() {
  for (auto& p : products) p->Init();
  Debug::Log("[Store Database]: Initialized!");
}

int StoreDatabase::GetProductPrice(int type) const {
  if (type < 0 || type > 3) {
    Debug::LogError("GetProductPrice Error");
    return -1;
  }
  // Starts at 500 and grows by 500 per purchase in the category up to 2000: 0 purchases give 500,
  // 2 give 1500, 3 or more give 2000.
  return std::min(500 * (StorePurchasesMade(static_cast<StoreProductType>(type)) + 1), 2000);
}

std::vector<int> StoreDatabase::GetDefaultSkinsIDs() const {
  std::vector<int> ids;
  for (auto& p : products)
    if (p->isDefault) ids.push_back(p->id);
  if (ids.empty())
    Debug::LogError(
        "[Store Module]: No default skins was found. You probably need to add at least one. Default skins will be "
        "unlocked and selected on the first launch.");
  return ids;
}

std::vector<StoreProduct*> StoreDatabase::GetProductsByPage(StorePageName page, StoreProductType type) const {
  std::vector<StoreProduct*> out;
  for (auto& p : products)
    if (p->page == page && p->type == type) out.push_back(p.get());
  return out;
}

std::vector<StoreProduct*> StoreDatabase::GetAllProductsByPage(StorePageName page) const {
  std::vector<StoreProduct*> out;
  for (auto& p : products)
    if (p->page == page) out.push_back(p.get());
  return out;
}

// Pages without a product of this type have no key, and std::map keeps the pages in enum order.
std::map<StorePageName, std::vector<StoreProduct*>> StoreDatabase::GetProductsByPageDictionary(
    StoreProductType type) const {
  std::map<StorePageName, std::vector<StoreProduct*>> out;
  for (auto& p : products)
    if (p->type == type) out[p->page].push_back(p.get());
  return out;
}

// Counts distinct pages, not products: three products of a type on two pages count as 2. The
// position in the result is the type's numeric value.
std::vector<int> StoreDatabase::GetPagesAmountPerProducts() const {
  std::vector<int> counts;
  for (int t = 0; t < 4; ++t) counts.push_back(static_cast<int>(GetProductsByPageDictionary(static_cast<StoreProductType>(t)).size()));
  return counts;
}

namespace {
// Filters first and draws once from the matches, so no retry is needed when few products are still
// locked; null means none is left.
template <class Pred>
StoreProduct* RandomLocked(const std::vector<std::unique_ptr<StoreProduct>>& products, Pred pred) {
  std::vector<StoreProduct*> locked;
  for (auto& p : products)
    if (pred(*p) && !p->IsUnlocked()) locked.push_back(p.get());
  if (locked.empty()) return nullptr;
  return locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
}
}  // namespace

StoreProduct* StoreDatabase::GetRandomLockedProduct() const {
  return RandomLocked(products, [](const StoreProduct&) { return true; });
}
StoreProduct* StoreDatabase::GetRandomLockedProduct(StoreProductType type) const {
  return RandomLocked(products, [type](const StoreProduct& p) { return p.type == type; });
}

std::unique_ptr<StoreDatabase> StoreDatabase::FromJson(const nlohmann::json& j, const std::string& file) {
  if (!j.is_object() || !j.contains("products") || !j["products"].is_array()) {
    Debug::LogError(Str(file, ": products: missing or not a list"));
    return nullptr;
  }
  auto db = std::make_unique<StoreDatabase>();
  const auto& list = j["products"];
  for (size_t i = 0; i < list.size(); ++i) {
    auto p = StoreProduct::FromJson(list[i], Str(file, ": products[", i, "]"));
    // One bad entry rejects the whole catalogue, not just itself.
    if (!p) return nullptr;
    // Ids must be unique across all categories, because StoreController looks products up and
    // stores ownership by id alone.
    for (auto& q : db->products) {
      if (q->id == p->id) {
        Debug::LogError(Str(file, ": products[", i, "].id: ", p->id, " is used twice"));
        return nullptr;
      }
    }
    db->products.push_back(std::move(p));
  }
  db->characterSkinPrice = j.value("characterSkinPrice", 500);
  db->environmentSkinPrice = j.value("environmentSkinPrice", 500);
  db->peopleSkinPrice = j.value("peopleSkinPrice", 500);
  db->coinsForAdsAmount = j.value("coinsForAdsAmount", 200);
  return db;
}

// Reads RecordManager's counters, not the list of owned ids, so the price does not depend on what
// is unlocked.
int StorePurchasesMade(StoreProductType type) {
  const RecordData& r = RecordManager::Data;
  switch (type) {
    case StoreProductType::CharacterSkin: return r.StoreCarBuyClickTime();
    case StoreProductType::EnvironmentSkin: return r.StoreEnvironmentBuyClickTime();
    case StoreProductType::PeopleSkin: return r.StorePeopleBuyClickTime();
    case StoreProductType::CharacterParticleSkin: return r.StoreCarParticleBuyClickTime();
  }
  return 0;
}
