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

// Warnings about numbers of the innermost scope: the first is shown, the rest are counted
// (and kept in the log file) and summed up in one line when the scope ends.
int& MoreOutOfRange() {
  static int more = 0;
  return more;
}
bool& OneShown() {
  static bool shown = false;
  return shown;
}

JsonSourceScope::JsonSourceScope(std::string file)
    : previous(std::move(CurrentSource())), previousMore(MoreOutOfRange()), previousShown(OneShown()) {
  CurrentSource() = std::move(file);
  MoreOutOfRange() = 0;
  OneShown() = false;
}

JsonSourceScope::~JsonSourceScope() {
  if (MoreOutOfRange() > 0)
    Debug::LogWarning(Str(JsonSourceScope::Current(), ": ", MoreOutOfRange(),
                          " more number(s) out of range for their fields; each keeps its default (the log file names them)"));
  CurrentSource() = std::move(previous);
  MoreOutOfRange() = previousMore;
  OneShown() = previousShown;
}

const std::string& JsonSourceScope::Current() { return CurrentSource().empty() ? kNoSource : CurrentSource(); }

void WarnNumberOutOfRange(std::string_view field, std::string_view value, std::string_view outcome) {
  const std::string line = Str(JsonSourceScope::Current(), ": ", field, ": ", value, " is out of range for this field; ", outcome);
  // Outside any scope every one is shown, there being nothing to sum them up at.
  if (CurrentSource().empty() || !OneShown()) {
    OneShown() = true;
    Debug::LogWarning(line);
    return;
  }
  ++MoreOutOfRange();
  Debug::Log(line);
}

}  // namespace engine
