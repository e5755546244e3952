// The PC speaker: PIT channel 2 and the gate bits of port 61h.
// Every change is stamped with the machine clock so that the audio side can place it
// at its exact sample.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace machine {

constexpr uint32_t PIT_HZ = 1193180;

struct SpeakerChange {
  int64_t time_us;
  uint16_t divisor;  // 0 = speaker off
};

// Sound(hz): hz 0 or a divisor that does not fit 16 bits silences the speaker.
void speaker_tone(uint32_t hz);
void speaker_off();

// A copy of the changes from index `from` on (thread-safe).
std::vector<SpeakerChange> speaker_changes(size_t from);
size_t speaker_change_count();

}  // namespace machine
