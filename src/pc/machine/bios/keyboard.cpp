/*
 * Holds keystroke words in one unbounded queue, first in, first out.
 */
#include "pc/machine/bios/keyboard.h"

#include <deque>

namespace machine {
namespace {
std::deque<uint16_t> buffer;
}

void key_push(uint16_t bios_word) { buffer.push_back(bios_word); }
bool key_waiting() { return !buffer.empty(); }
uint16_t key_pop() {
  // Copied before pop_front(), which destroys the element; front() on an empty deque is undefined.
  const uint16_t word = buffer.front();
  buffer.pop_front();
  return word;
}
void key_clear() { buffer.clear(); }

}  // namespace machine
