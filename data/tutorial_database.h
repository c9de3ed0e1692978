#pragma once
// The guided levels: for a level, the cars the player is walked through one by one and
// the screen direction each must be swiped in. The asset names levels by their resource
// path ("Levels/Level_1"); Resolve ties each entry to the level database's asset of that
// path, so a tutorial belongs to a level asset by identity.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/resources.h"

class Level;
class LevelDatabase;

class TutorialInfo {
 public:
  // Screen directions; the numbers are stored in the asset.
  enum class SwipeDirection { Left = 0, Top = 1, Right = 2, Down = 3 };
  struct TutorialStep {
    int carId = 0;  // the car's index in the level's movableObjects
    SwipeDirection direction = SwipeDirection::Top;
  };

  std::string levelPath;
  const Level* level = nullptr;  // set by Resolve
  std::vector<TutorialStep> steps;

  int StepsCount() const { return static_cast<int>(steps.size()); }
  // The step at `index`; callers stay inside StepsCount.
  const TutorialStep& GetStep(int index) const { return steps[static_cast<size_t>(index)]; }
};

class TutorialDatabase : public engine::ScriptableObject {
 public:
  std::vector<TutorialInfo> tutorials;
  std::string file = "TutorialDatabase.json";  // where faults found by Resolve are reported

  // The first tutorial of `level` (by identity), or nullptr.
  const TutorialInfo* GetTutorial(const Level* level) const;

  // Ties every entry to its level in `levels`. An entry whose level is not there, or one
  // of whose steps names a car the level does not have, is reported and guides nothing:
  // a level held up by a step it cannot take could never be finished.
  void Resolve(const LevelDatabase& levels);

  // Steps need a car index of at least 0 and a direction 0..3; at least one step.
  static std::unique_ptr<TutorialDatabase> FromJson(const nlohmann::json& j, const std::string& file);
};
