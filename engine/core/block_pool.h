#pragma once
// Memory blocks of a few fixed sizes handed out from free lists. A block given back is
// kept for the next request of its size, so objects made and dropped all the time (tween
// cases, their callbacks, routine frames) cost no heap allocation once the pool has seen
// as many at once as the game ever needs. Each thread has its own lists; a block may be
// given back on another thread than the one it came from. Blocks never return to the heap.
#include <cstddef>
#include <new>

namespace engine {

class BlockPool {
 public:
  // Larger requests go to the heap as usual.
  static constexpr std::size_t kMaxBlock = 4096;

  // Aligned for any standard type. `bytes` must be given again to Free.
  static void* Allocate(std::size_t bytes);
  static void Free(void* block, std::size_t bytes) noexcept;
  // Carves blocks of every size up to `maxBytes` for the calling thread (sizes that have
  // free blocks already are left alone), so the first routine or callback of each size
  // started during play finds one ready.
  static void Prefill(std::size_t maxBytes);
};

// An allocator on the pool, e.g. for std::allocate_shared.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "the pool's blocks have the standard alignment");
    return static_cast<T*>(BlockPool::Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

}  // namespace engine
