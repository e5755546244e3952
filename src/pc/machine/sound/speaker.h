// The PC speaker: PIT channel 2 and the gate bits of port 61h.
// Every change is stamped with the machine clock so that the audio side can place it
// at its exact sample.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/machine/sound/change_log.h"
#include "pc/machine/devices/clock.h"

namespace machine {


struct SpeakerChange {
  int64_t time_us;
  uint16_t divisor;  // 0 = speaker off
};

// Sound(hz): hz 0 or a divisor that does not fit 16 bits silences the speaker.
void speaker_tone(uint32_t hz);
void speaker_off();

// The changes, kept while a reader (an audio renderer) still needs them.
ChangeLog<SpeakerChange>& speaker_log();
// The divisor now sounding (0: off), where a new reader starts from.
uint16_t speaker_divisor();

// A copy of the kept changes numbered `from` on, and how many were made since power-on.
std::vector<SpeakerChange> speaker_changes(size_t from);
size_t speaker_change_count();

// Power-on: silent, nothing recorded.
void speaker_reset();

}  // namespace machine
