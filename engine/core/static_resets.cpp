#include "engine/core/static_resets.h"

#include <algorithm>

namespace engine {
namespace {
struct Entry {
  std::string_view name;
  StaticResets::ResetFn reset;
};
// Filled during static initialisation, so it is made on first use rather than being a
// namespace-scope object whose construction might come after a registrar's.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

StaticResets::Registrar::Registrar(const char* name, ResetFn reset) {
  auto& entries = Entries();
  const Entry entry{name, reset};
  entries.insert(std::upper_bound(entries.begin(), entries.end(), entry,
                                  [](const Entry& a, const Entry& b) { return a.name < b.name; }),
                 entry);
}

void StaticResets::RunAll() {
  for (const Entry& entry : Entries()) entry.reset();
}

std::vector<std::string_view> StaticResets::RegisteredNames() {
  std::vector<std::string_view> names;
  for (const Entry& entry : Entries()) names.push_back(entry.name);
  return names;
}

}  // namespace engine
