// Renders what the machine plays (speaker, and the FM chip when present) as 16-bit mono
// samples at 48000 Hz in the machine's time: sample n lies at n / 48000 s.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "pc/machine/sound/opl.h"
#include "pc/machine/sound/speaker.h"

class CNemuopl;

namespace machine {

constexpr int AUDIO_RATE = 48000;

inline int64_t sample_at_us(int64_t us) { return us * AUDIO_RATE / 1000000; }

// One renderer reads the speaker's and the chip's change logs for itself and keeps its own
// phase, so the live audio device and a capture file can each render the same changes.
// It keeps its own FM chip too, and replays
// the chip's writes into it at the exact sample of each write. A renderer starts from the
// machine as it is when it is made: the tone sounding then, the chip's registers then.
class AudioRenderer {
 public:
  // Renders from `first_sample` on (by default the sample of the machine's now).
  AudioRenderer();
  explicit AudioRenderer(int64_t first_sample);
  ~AudioRenderer();
  AudioRenderer(const AudioRenderer&) = delete;
  AudioRenderer& operator=(const AudioRenderer&) = delete;

  // Renders samples [first, first + count). Calls must follow on from each other.
  void render(int16_t* out, int count);
  int64_t position() const { return position_; }
  void seek(int64_t sample) { position_ = sample; }
  // Nothing sounds and nothing is waiting to: the speaker is off and the chip has gone
  // quiet (it is then no longer stepped, until it is written to again).
  bool silent() const;

  // Room for the changes taken from the logs at a time, and the samples the chip renders
  // at a time: all made when the renderer is, so that rendering allocates nothing.
  static constexpr size_t CHANGE_ROOM = 1024;
  static constexpr int CHIP_CHUNK = 512;
  // The capacity of every buffer the renderer holds, summed: it stays as made.
  size_t buffer_capacity() const;

 private:
  int64_t position_ = 0;
  ChangeLog<SpeakerChange>::Reader speaker_reader_;
  ChangeLog<OplWrite>::Reader chip_reader_;
  std::vector<SpeakerChange> pending_;  // CHANGE_ROOM long; [pending_index_, pending_count_) due
  size_t pending_index_ = 0;
  size_t pending_count_ = 0;
  uint16_t divisor_ = 0;
  double phase_ = 0.0;

  void speaker(int16_t* out, int count);
  void mix_fm(int16_t* out, int count);
  std::vector<OplWrite> writes_;  // CHANGE_ROOM long; [write_index_, write_count_) due
  size_t write_index_ = 0;
  size_t write_count_ = 0;
  std::unique_ptr<CNemuopl> chip_;
  std::vector<int16_t> stereo_;  // CHIP_CHUNK stereo frames
  void chip_write(uint8_t reg, uint8_t value);
  uint16_t keyed_ = 0;      // channels keyed on (bits 0-8), drums struck (bits 9-13)
  int64_t quiet_for_ = 0;   // samples the chip has been unkeyed and all but silent
  bool chip_idle_ = true;   // not stepped: it makes no sound until it is written to
};

}  // namespace machine
