#pragma once
// Small list helpers drawing from the one random source.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace engine {

// Uniform random order (Fisher-Yates).
template <class T>
void ShuffleList(std::vector<T>& list) {
  for (int i = static_cast<int>(list.size()) - 1; i > 0; --i)
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(Random::Range(0, i + 1))]);
}

// A uniformly chosen element; nullptr for an empty list.
template <class T>
const T* RandomItem(const std::vector<T>& list) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace engine
