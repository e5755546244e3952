/*
 * Holds the machine's memory, zeroed at start; even FFFF:FFFF (10FFEFh) falls inside.
 */
#include "pc/machine/devices/memory.h"

namespace machine {
uint8_t memory[MEMORY_SIZE];
}
