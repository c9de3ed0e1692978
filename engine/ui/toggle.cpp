/*
 * Keeps toggles and their groups consistent through two-way links: a toggle points to its group,
 * and the group lists raw, unowned pointers back. Changes of state go through Set, which may
 * refuse, then updates the graphic, the group and the listeners in that order. OnDestroy on either
 * side cuts the links.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  for (size_t i = 0; i < toggles_.size(); ++i)
    if (toggles_[i] != on) toggles_[i]->SetIsOn(false);
}

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}
void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::OnDestroy() {
  // Walks a copy, because SetGroup(nullptr) calls Unregister, which erases from toggles_.
  for (Toggle* t : std::vector<Toggle*>(toggles_)) t->SetGroup(nullptr);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (group_ == g) return;
  if (group_) group_->Unregister(this);
  group_ = g;
  if (group_) {
    group_->Register(this);
    if (isOn_) group_->NotifyToggleOn(this);
  }
}

void Toggle::OnDestroy() {
  if (group_) group_->Unregister(this);
  group_ = nullptr;
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  // The last toggle on in a group that must keep one stays on.
  if (!value && group_ && !group_->allowSwitchOff && notify) {
    bool otherOn = false;
    for (Toggle* t : group_->toggles()) otherOn = otherOn || (t != this && t->isOn());
    if (!otherOn) return;
  }
  // Stored before the group is told: each toggle turned off there searches for another one that is
  // on, and must find this one or it would refuse.
  isOn_ = value;
  if (graphic) graphic->set_enabled(value);
  if (value && group_) group_->NotifyToggleOn(this);
  if (notify) onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine
