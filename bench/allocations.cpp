#include "bench/allocations.h"

#include <cstdlib>
#include <new>

namespace bitlens {
std::size_t allocation_count = 0;
}  // namespace bitlens

// These replace the program's global operator new and delete, so every allocation is counted.
void* operator new(std::size_t size) {
  ++bitlens::allocation_count;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
