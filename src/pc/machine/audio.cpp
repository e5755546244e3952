#include "pc/machine/audio.h"

namespace machine {
namespace {

constexpr int16_t SPEAKER_LEVEL = 8000;
// Above this the tone cannot be heard; it is muted instead of aliasing.
constexpr double HIGHEST_AUDIBLE_HZ = 20000.0;

}  // namespace

void AudioRenderer::render(int16_t* out, int count) {
  // Take the changes made since the last call once, not per sample.
  pending_.erase(pending_.begin(), pending_.begin() + long(pending_index_));
  pending_index_ = 0;
  std::vector<SpeakerChange> fresh = speaker_changes(next_change_);
  next_change_ += fresh.size();
  pending_.insert(pending_.end(), fresh.begin(), fresh.end());

  for (int i = 0; i < count; ++i) {
    const int64_t sample = position_ + i;
    while (pending_index_ < pending_.size()) {
      const SpeakerChange& change = pending_[pending_index_];
      if (sample_at_us(change.time_us) > sample) break;
      if (divisor_ == 0 && change.divisor != 0) phase_ = 0.0;  // a tone starts on its rise
      divisor_ = change.divisor;
      ++pending_index_;
    }
    int16_t value = 0;
    if (divisor_ != 0) {
      const double hz = double(PIT_HZ) / divisor_;
      if (hz <= HIGHEST_AUDIBLE_HZ) value = phase_ < 0.5 ? SPEAKER_LEVEL : -SPEAKER_LEVEL;
      phase_ += hz / AUDIO_RATE;
      phase_ -= int(phase_);
    }
    out[i] = value;
  }
  position_ += count;
}

}  // namespace machine
