// The BIOS keyboard buffer: 16-bit words, scan code in the high byte, character in the low.
#pragma once
#include <cstdint>

namespace machine {

void key_push(uint16_t bios_word);
bool key_waiting();
uint16_t key_pop();  // only when key_waiting()
void key_clear();

}  // namespace machine
