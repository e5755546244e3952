// The first megabyte of the machine's memory (plus the high-memory wrap area).
#pragma once
#include <cstdint>

namespace machine {

constexpr uint32_t MEMORY_SIZE = 0x110000;
extern uint8_t memory[MEMORY_SIZE];

inline uint32_t linear(uint16_t segment, uint16_t offset) {
  return (uint32_t(segment) << 4) + offset;
}
inline uint8_t& MEM(uint16_t segment, uint16_t offset) { return memory[linear(segment, offset)]; }

constexpr uint16_t TEXT_SEGMENT = 0xB800;

}  // namespace machine
