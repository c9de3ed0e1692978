/*
 * Holds the name of the file being read in one static string that nested scopes swap out and put
 * back, and words the out-of-range warning with it.
 */
#include "engine/core/json_number.h"

#include "engine/core/log.h"

namespace engine {
namespace {
std::string& CurrentSource() {
  static std::string source;
  return source;
}
const std::string kNoSource = "(stored data)";
}  // namespace

JsonSourceScope::JsonSourceScope(std::string file) : previous(std::move(CurrentSource())) {
  CurrentSource() = std::move(file);
}

// Scopes must end in reverse order of creation, or a stale name is restored.
JsonSourceScope::~JsonSourceScope() { CurrentSource() = std::move(previous); }

const std::string& JsonSourceScope::Current() { return CurrentSource().empty() ? kNoSource : CurrentSource(); }

void WarnNumberOutOfRange(std::string_view field, std::string_view value, std::string_view outcome) {
  Debug::LogWarning(Str(JsonSourceScope::Current(), ": ", field, ": ", value, " is out of range for this field; ", outcome));
}

}  // namespace engine
