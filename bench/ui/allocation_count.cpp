#include "bench/ui/allocation_count.h"

#include <cstdlib>
#include <new>

namespace r6bench {

std::atomic<long> gAllocations{0};

}  // namespace r6bench

void* operator new(std::size_t size) {
  ++r6bench::gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  std::abort();  // out of memory: the benchmark has nothing to report
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
