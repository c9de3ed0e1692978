#include "kit/realname/real_name_certify_info.h"

#include <nlohmann/json.hpp>

std::string RealNameCertifyInfo::ToJson() const {
  nlohmann::ordered_json j;
  j["appKey"] = appKey;
  j["name"] = name;
  j["idNum"] = idNum;
  j["ai"] = ai;
  j["userId"] = userId;
  // Invalid UTF-8 typed in is replaced rather than thrown on.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
