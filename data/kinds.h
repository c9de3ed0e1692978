#pragma once
// Kinds of board objects: what a level record refers to by its index in the database.
// Kinds are owned by the level database; records hold them by identity.
#include <functional>
#include <string>

#include "data/board_placement.h"
#include "engine/core/resources.h"

class AssetReader;

// The picture the level-authoring tool draws for a kind; the game never reads it.
struct EditorTexture {
  std::string texture;  // resource path of the picture
  float horizontalOffset = 0.f;
  float verticalOffset = 0.f;

  void Read(AssetReader& r);
};

class Obstacle : public engine::ScriptableObject {
 public:
  Vector2Int size{1, 1};
  EditorTexture editorTexture;

  Vector2Int Size() const { return size; }
};

class MovableObject : public engine::ScriptableObject {
 public:
  int index = 0;  // slot of this kind in every car skin's list of templates
  Vector2Int size{1, 1};
  EditorTexture editorTexture;
  std::string defaultTemplate;  // authoring only; the game takes the skin's template

  Vector2Int Size() const { return size; }
  // This kind's template in the selected car skin, through `templateLookup`.
  const engine::Prefab* MovableTemplate() const;

  // Set by the shop: the selected car skin's template for a kind slot (nullptr when none).
  static std::function<const engine::Prefab*(int index)> templateLookup;
  static void Reset() { templateLookup = nullptr; }
};

// One obstacle kind's template within an environment skin.
struct ObstacleModels {
  std::string obstacleTemplate;  // resource path of the template
  const engine::Prefab* ObstacleTemplate() const { return engine::Resources::LoadPrefab(obstacleTemplate); }
};
