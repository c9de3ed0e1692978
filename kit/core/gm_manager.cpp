/*
 * Keeps the shared list of debug sections and calls them in the order they were added.
 */
#include "kit/core/gm_manager.h"

void GMManager::Init() { sections_.clear(); }
void GMManager::AddSection(Section section) {
  // An empty std::function would throw when Draw calls it, so it is never listed.
  if (section) sections_.push_back(std::move(section));
}
void GMManager::Draw(GMGui& gui) {
  // A section must not add or clear sections while it is drawn, since that can invalidate this
  // loop.
  for (const Section& s : sections_) s(gui);
}
size_t GMManager::SectionCount() { return sections_.size(); }
void GMManager::Reset() { sections_.clear(); }
