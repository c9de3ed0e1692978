/*
 * Keeps the board's listeners sorted by name as they register and tells each one every car event
 * in that order, so the order does not depend on which source file was initialised first.
 */
#include "game/board/board_events.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {
// The name is only a view: the registrar's string has to outlive the list, as a literal does.
struct Entry {
  std::string_view name;
  BoardListener* listener;
};
// Filled during static initialisation, so made on first use.
std::vector<Entry>& Listeners() {
  static std::vector<Entry> listeners;
  return listeners;
}
}  // namespace

BoardEvents::Registrar::Registrar(const char* name, BoardListener& listener) {
  auto& listeners = Listeners();
  const Entry entry{name, &listener};
  listeners.insert(std::upper_bound(listeners.begin(), listeners.end(), entry,
                                    [](const Entry& a, const Entry& b) { return a.name < b.name; }),
                   entry);
}

void BoardEvents::Tell(MovableController& car, CarEvent event) {
  for (const Entry& entry : Listeners()) entry.listener->OnCarEvent(car, event);
}
