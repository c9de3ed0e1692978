#include "game/ui/pages/page_terms.h"

#include <map>

namespace {
const std::map<std::string_view, std::string_view>& English() {
  static const std::map<std::string_view, std::string_view> terms = {
      {"Level", "Level"},          {"GetReward", "Get reward"},   {"LevelComplete", "Level complete"},
      {"NextLevel", "Next"},       {"LevelFailed", "Level failed"}, {"Retry", "Retry"},
      {"Continue", "Continue"},    {"Present", "Gift"},           {"ComingSoon", "Coming soon"},
      {"Settings", "Settings"},    {"SignIn", "Daily sign-in"},
  };
  return terms;
}
}  // namespace

std::string PageTerm(std::string_view term) {
  auto it = English().find(term);
  return std::string(it == English().end() ? term : it->second);
}
