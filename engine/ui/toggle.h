#pragma once
// An on/off control; toggles in one group are exclusive (at most one on, or exactly one
// unless the group allows switching all off).
#include <vector>

#include "engine/ui/selectable.h"

namespace engine {

class Toggle;

class ToggleGroup : public MonoBehaviour {
 public:
  bool allowSwitchOff = false;
  bool AnyTogglesOn() const;
  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* on);
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  const std::vector<Toggle*>& toggles() const { return toggles_; }
  void OnDestroy() override;

 private:
  std::vector<Toggle*> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Graphic* graphic = nullptr;  // the check mark, shown while on
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  // Without telling the listeners.
  void SetIsOnWithoutNotify(bool value);
  ToggleGroup* group() const { return group_; }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(const PointerEventData& e) override;
  void OnDestroy() override;

 private:
  void Set(bool value, bool notify);
  bool isOn_ = true;
  ToggleGroup* group_ = nullptr;
};

}  // namespace engine
