// Replaces the global operator new and delete to count allocations; kept in its own file so the
// compiler never sees a replaced pair inlined into other code.
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

bool gCounting = false;
int gAllocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (gCounting) ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace allocation_counter {

void start() {
  gAllocations = 0;
  gCounting = true;
}

int stop() {
  gCounting = false;
  return gAllocations;
}

}  // namespace allocation_counter
