#include "pc/machine/devices/heap.h"

#include <algorithm>
#include <map>

#include "pc/machine/devices/memory.h"

namespace machine {
namespace {

constexpr uint32_t HEAP_START = uint32_t(HEAP_SEGMENT) << 4;
// Blocks start on paragraphs, as the runtime's heap gives them out.
constexpr uint32_t GRAIN = 16;

std::map<uint32_t, uint32_t>& used() {  // start -> size, linear
  static std::map<uint32_t, uint32_t> m;
  return m;
}

uint32_t rounded(uint32_t size) { return (size + GRAIN - 1) / GRAIN * GRAIN; }

// Calls f(start, size) for every free gap, lowest first.
template <class F>
void each_gap(F f) {
  uint32_t at = HEAP_START;
  for (const auto& [start, size] : used()) {
    if (start > at) f(at, start - at);
    at = start + rounded(size);
  }
  if (HEAP_START + HEAP_SIZE > at) f(at, HEAP_START + HEAP_SIZE - at);
}

}  // namespace

FarPointer GETMEM(uint16_t size) {
  if (size == 0) return {};
  uint32_t found = 0;
  each_gap([&](uint32_t start, uint32_t gap) {
    if (found == 0 && gap >= size) found = start;
  });
  if (found == 0) return {};
  used()[found] = size;
  return {uint16_t(found >> 4), uint16_t(found & 0xF)};
}

void FREEMEM(FarPointer p, uint16_t /*size*/) {
  used().erase(linear(p.segment, p.offset));
}

FarPointer DATAVAR(uint16_t size) {
  static uint16_t next = 0;  // 4 KiB of data segment: the heap follows
  if (size == 0 || size > 0x1000 - next) return {};
  const FarPointer p{DATA_SEGMENT, next};
  next = uint16_t(next + size);
  return p;
}

void heap_reset() { used().clear(); }

uint32_t MAXAVAIL() {
  uint32_t largest = 0;
  each_gap([&](uint32_t, uint32_t gap) { largest = std::max(largest, gap); });
  return largest;
}

uint32_t heap_block_end(uint32_t at) {
  auto it = used().upper_bound(at);
  if (it == used().begin()) return 0;
  --it;
  const uint32_t end = it->first + it->second;
  return at < end ? end : 0;
}

}  // namespace machine
