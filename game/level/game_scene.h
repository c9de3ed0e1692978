#pragma once
// The game scene ("Game"): the main camera with its controller, the controllers' scene
// objects with their authored references, and the shop's catalogue. The root canvas and
// the pages come from their templates when first opened.
namespace engine {
class Scene;
}

class GameScene {
 public:
  static constexpr const char* kName = "Game";
  // Registers the scene builder under "Game".
  static void Register();
  static void Build(engine::Scene& scene);
};
