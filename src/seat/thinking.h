// Who is thinking on a worker thread now (the computer's turn, a hint), for the window's
// sign that the program is busy. Called on the program's thread only.
#pragma once
#include <cstdint>

namespace seat {

void thinking_began(const void* who);
void thinking_ended(const void* who);
// Since when (the machine clock, in microseconds) the longest thinking going on runs, or
// -1 when nobody thinks.
int64_t thinking_since_us();

}  // namespace seat
