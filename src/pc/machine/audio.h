// Renders what the machine plays (speaker, and the FM chip when present) as 16-bit mono
// samples at 48000 Hz in the machine's time: sample n lies at n / 48000 s.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/machine/speaker.h"

namespace machine {

constexpr int AUDIO_RATE = 48000;

inline int64_t sample_at_us(int64_t us) { return us * AUDIO_RATE / 1000000; }

// One renderer keeps its own place in the change list and its own phase, so the live
// audio device and a capture file can each render the same changes.
class AudioRenderer {
 public:
  // Renders samples [first, first + count). Calls must follow on from each other.
  void render(int16_t* out, int count);
  int64_t position() const { return position_; }
  void seek(int64_t sample) { position_ = sample; }

 private:
  int64_t position_ = 0;
  size_t next_change_ = 0;
  std::vector<SpeakerChange> pending_;
  size_t pending_index_ = 0;
  uint16_t divisor_ = 0;
  double phase_ = 0.0;
};

}  // namespace machine
