#include "pc/machine/audio.h"

#include <adplug/nemuopl.h>

#include <algorithm>

namespace machine {
namespace {

constexpr int16_t SPEAKER_LEVEL = 8000;
// Above this the tone cannot be heard; it is muted instead of aliasing.
constexpr double HIGHEST_AUDIBLE_HZ = 20000.0;

}  // namespace

AudioRenderer::AudioRenderer() = default;
AudioRenderer::~AudioRenderer() = default;

void AudioRenderer::render(int16_t* out, int count) {
  speaker(out, count);
  mix_fm(out, count);
  position_ += count;
}

void AudioRenderer::speaker(int16_t* out, int count) {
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
}

// The emulated chip is quiet beside the speaker's square wave; a card's output stage
// brought it up to a comparable level.
constexpr int FM_GAIN = 3;

// The chip runs from the start of each write to the next one; a write stamped before the
// renderer's place (it seeked, or the write came late) takes effect at once.
void AudioRenderer::mix_fm(int16_t* out, int count) {
  writes_.erase(writes_.begin(), writes_.begin() + long(write_index_));
  write_index_ = 0;
  std::vector<OplWrite> fresh = opl_writes(next_write_);
  next_write_ += fresh.size();
  writes_.insert(writes_.end(), fresh.begin(), fresh.end());
  if (!chip_ && writes_.empty()) return;  // no chip sound yet: leave the speaker alone
  if (!chip_) {
    chip_ = std::make_unique<CNemuopl>(AUDIO_RATE);
    chip_->init();
  }
  stereo_.resize(size_t(count) * 2);

  int done = 0;
  while (done < count) {
    while (write_index_ < writes_.size() &&
           sample_at_us(writes_[write_index_].time_us) <= position_ + done) {
      chip_->write(writes_[write_index_].reg, writes_[write_index_].value);
      ++write_index_;
    }
    int until = count;
    if (write_index_ < writes_.size())
      until = int(std::min<int64_t>(count, sample_at_us(writes_[write_index_].time_us) - position_));
    chip_->update(stereo_.data(), until - done);
    for (int i = done; i < until; ++i) {
      // Left only: the right lags a sample.
      const int mixed = out[i] + FM_GAIN * stereo_[size_t(i - done) * 2];
      out[i] = int16_t(std::clamp(mixed, -32768, 32767));
    }
    done = until;
  }
}

}  // namespace machine
