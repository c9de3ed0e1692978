#pragma once
// The authored reminder texts (resource "OrvexAndroid/NotificationsConfig"):
// `NotificationItems` in the game's first language, and the same kind of list per
// language name under "Languages" ("English", "Chinese (Traditional)", ...).
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "kit/notifications/notification_info.h"

class NotificationsConfig : public engine::ScriptableObject {
 public:
  std::vector<NotificationItem> NotificationItems;
  std::map<std::string, std::vector<NotificationItem>> Languages;

  // The texts for a language name; the default list when it has none of its own.
  const std::vector<NotificationItem>& ItemsFor(const std::string& languageName) const;

  static std::unique_ptr<NotificationsConfig> FromJson(const nlohmann::json& j, const std::string& file);
};
