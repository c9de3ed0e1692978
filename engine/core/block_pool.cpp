#include "engine/core/block_pool.h"

#include <algorithm>
#include <new>


namespace engine {
namespace {
// Sizes step by 32 bytes: objects of one type sit next to each other with little waste,
// which keeps a list of running tweens compact in memory.
constexpr std::size_t kStep = 32;
constexpr int kClasses = static_cast<int>(BlockPool::kMaxBlock / kStep);
// Blocks carved from the heap at once when a class runs dry.
constexpr std::size_t kChunkBytes = 16 * 1024;
constexpr std::size_t kLine = 64;

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  FreeBlock* heads[kClasses] = {};
};

Lists& ThreadLists() {
  thread_local Lists lists;
  return lists;
}

int ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : static_cast<int>((bytes - 1) / kStep); }

void Refill(FreeBlock*& head, std::size_t blockBytes) {
  const std::size_t count = blockBytes >= kChunkBytes ? 1 : kChunkBytes / blockBytes;
  // Cache-line aligned, so blocks whose size is a multiple of a line each start on one.
  auto* chunk = static_cast<unsigned char*>(::operator new(count * blockBytes, std::align_val_t{kLine}));
  for (std::size_t i = count; i-- > 0;) {
    auto* b = reinterpret_cast<FreeBlock*>(chunk + i * blockBytes);
    b->next = head;
    head = b;
  }
}
}  // namespace

void* BlockPool::Allocate(std::size_t bytes) {
  if (bytes > kMaxBlock) return ::operator new(bytes);
  const int c = ClassOf(bytes);
  FreeBlock*& head = ThreadLists().heads[c];
  if (!head) Refill(head, kStep * static_cast<std::size_t>(c + 1));
  FreeBlock* b = head;
  head = b->next;
  return b;
}

void BlockPool::Prefill(std::size_t maxBytes) {
  const int last = ClassOf(std::min(maxBytes, kMaxBlock));
  for (int c = 0; c <= last; ++c) {
    FreeBlock*& head = ThreadLists().heads[c];
    if (!head) Refill(head, kStep * static_cast<std::size_t>(c + 1));
  }
}

void BlockPool::Free(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes > kMaxBlock) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& head = ThreadLists().heads[ClassOf(bytes)];
  auto* b = static_cast<FreeBlock*>(block);
  b->next = head;
  head = b;
}

}  // namespace engine
