/*
 * Turns a JSON list of template paths into a checked model list and loads a prefab only when its
 * index is asked for.
 */
#include "game/store/screen_shot_model.h"

#include "data/asset_reader.h"

const engine::Prefab* ScreenShotModel::Model(int index) const {
  // Gives null for an index outside the list, so an empty list gives null for every index.
  if (index < 0 || index >= modelCount()) return nullptr;
  return engine::Resources::LoadPrefab(modelScreenShot[static_cast<size_t>(index)]);
}

std::unique_ptr<ScreenShotModel> ScreenShotModel::FromJson(const nlohmann::json& j, const std::string& file) {
  auto m = std::make_unique<ScreenShotModel>();
  AssetReader r(j, file);
  r.Required("modelScreenShot", m->modelScreenShot);
  for (const std::string& path : m->modelScreenShot)
    if (!engine::Resources::IsResourcePath(path)) r.Fail("modelScreenShot", "\"" + path + "\" is not a template path");
  return r.Finish(std::move(m));
}
