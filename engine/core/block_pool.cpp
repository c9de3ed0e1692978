#include "engine/core/block_pool.h"

#include <bit>
#include <cstdint>

namespace engine {
namespace {
constexpr std::size_t kMinBlock = 32;
constexpr int kClasses = std::countr_zero(BlockPool::kMaxBlock) - std::countr_zero(kMinBlock) + 1;
// Blocks carved from the heap at once when a class runs dry.
constexpr std::size_t kChunkBytes = 16 * 1024;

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

int ClassOf(std::size_t bytes) {
  const std::size_t size = bytes <= kMinBlock ? kMinBlock : std::bit_ceil(bytes);
  return std::countr_zero(size) - std::countr_zero(kMinBlock);
}

void Refill(FreeBlock*& head, std::size_t blockBytes) {
  const std::size_t count = blockBytes >= kChunkBytes ? 1 : kChunkBytes / blockBytes;
  auto* chunk = static_cast<unsigned char*>(::operator new(count * blockBytes));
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
  if (!head) Refill(head, kMinBlock << c);
  FreeBlock* b = head;
  head = b->next;
  return b;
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
