#pragma once
// The body of the verification request: a JSON object with its members in this order, all
// text, written compactly in UTF-8. It carries the player's real name and ID number, so
// it is never logged.
#include <string>

struct RealNameCertifyInfo {
  std::string appKey;
  std::string name;
  std::string idNum;  // as typed (upper-cased only for checking)
  std::string ai;
  std::string userId = "0";

  std::string ToJson() const;
};
