/*
 * Reads the reminder texts from JSON and picks the list for a language. FromJson is strict: the
 * first malformed entry is logged with its place and the whole config is given up, unlike absent
 * sections, which simply stay empty. ItemsFor then chooses between a language's own list and the
 * default one.
 */
#include "kit/notifications/notifications_config.h"

#include "engine/core/log.h"

namespace {
bool ReadItems(const nlohmann::json& j, const std::string& file, const std::string& field,
               std::vector<NotificationItem>& out) {
  if (!j.is_array()) {
    engine::Debug::LogError(engine::Str(file, ": ", field, ": expected a list of {\"Title\", \"Desc\"}"));
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& item = j[i];
    // The object test must come first, since value() throws on other types. A missing field yields
    // null, which fails the text test just as a wrong type does.
    if (!item.is_object() || !item.value("Title", nlohmann::json()).is_string() ||
        !item.value("Desc", nlohmann::json()).is_string()) {
      engine::Debug::LogError(engine::Str(file, ": ", field, "[", i, "]: expected text fields \"Title\" and \"Desc\""));
      return false;
    }
    out.push_back({item["Title"].get<std::string>(), item["Desc"].get<std::string>()});
  }
  return true;
}
}  // namespace

const std::vector<NotificationItem>& NotificationsConfig::ItemsFor(const std::string& languageName) const {
  auto it = Languages.find(languageName);
  // An empty list counts as having none. The result refers into this config and is valid only
  // while the config lives unchanged.
  return it != Languages.end() && !it->second.empty() ? it->second : NotificationItems;
}

std::unique_ptr<NotificationsConfig> NotificationsConfig::FromJson(const nlohmann::json& j, const std::string& file) {
  auto config = std::make_unique<NotificationsConfig>();
  if (!j.is_object()) {
    engine::Debug::LogError(file + ": expected an object");
    return nullptr;
  }
  if (j.contains("NotificationItems") && !ReadItems(j["NotificationItems"], file, "NotificationItems", config->NotificationItems))
    return nullptr;
  if (j.contains("Languages")) {
    if (!j["Languages"].is_object()) {
      engine::Debug::LogError(file + ": Languages: expected an object of language name to list");
      return nullptr;
    }
    // Indexing creates the language's entry even when its list is empty; ItemsFor falls back to
    // the default in that case.
    for (auto it = j["Languages"].begin(); it != j["Languages"].end(); ++it)
      if (!ReadItems(*it, file, "Languages." + it.key(), config->Languages[it.key()])) return nullptr;
  }
  return config;
}
