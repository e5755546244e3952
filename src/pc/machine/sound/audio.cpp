#include "pc/machine/sound/audio.h"

#include <adplug/nemuopl.h>

#include <algorithm>
#include <cstdlib>

#include "pc/machine/devices/clock.h"

namespace machine {
namespace {

constexpr int16_t SPEAKER_LEVEL = 8000;
// Above this the tone cannot be heard; it is muted instead of aliasing.
constexpr double HIGHEST_AUDIBLE_HZ = 20000.0;

}  // namespace

AudioRenderer::AudioRenderer() : AudioRenderer(sample_at_us(now_us())) {}

AudioRenderer::AudioRenderer(int64_t first_sample)
    : position_(first_sample),
      speaker_reader_(speaker_log().open_reader()),
      chip_reader_(opl_log().open_reader()),
      pending_(CHANGE_ROOM),
      writes_(CHANGE_ROOM),
      chip_(std::make_unique<CNemuopl>(AUDIO_RATE)),
      stereo_(size_t(CHIP_CHUNK) * 2) {
  chip_->init();
  // The readers are open before the state is copied: a change in between is then seen
  // twice, which does no harm, rather than not at all.
  divisor_ = speaker_divisor();
  const std::array<uint8_t, 256> registers = opl_registers();
  for (int reg = 0; reg < 256; ++reg)
    if (registers[size_t(reg)] != 0 && (reg & 0xF0) != 0xB0) chip_write(uint8_t(reg), registers[size_t(reg)]);
  for (int reg = 0xB0; reg <= 0xBD; ++reg)  // key-ons and rhythm last, once the voices are set
    if (registers[size_t(reg)] != 0) chip_write(uint8_t(reg), registers[size_t(reg)]);
}

AudioRenderer::~AudioRenderer() {
  speaker_log().close_reader(speaker_reader_);
  opl_log().close_reader(chip_reader_);
}

size_t AudioRenderer::buffer_capacity() const {
  return pending_.capacity() + writes_.capacity() + stereo_.capacity();
}

// What is left of `buffer` [index, count) moves to its front, and the log fills the rest.
template <class Entry>
void take_changes(ChangeLog<Entry>& log, typename ChangeLog<Entry>::Reader reader,
                  std::vector<Entry>& buffer, size_t& index, size_t& count) {
  std::copy(buffer.begin() + long(index), buffer.begin() + long(count), buffer.begin());
  count -= index;
  index = 0;
  count += log.read(reader, buffer.data() + count, buffer.size() - count);
}

// In pieces of CHIP_CHUNK samples at most, each with the changes taken anew: a long render
// (a capture's) needs no more room than a short one.
void AudioRenderer::render(int16_t* out, int count) {
  while (count > 0) {
    const int piece = std::min(count, CHIP_CHUNK);
    speaker(out, piece);
    mix_fm(out, piece);
    position_ += piece;
    out += piece;
    count -= piece;
  }
}

void AudioRenderer::speaker(int16_t* out, int count) {
  // Take the changes made since the last call once, not per sample.
  take_changes(speaker_log(), speaker_reader_, pending_, pending_index_, pending_count_);

  for (int i = 0; i < count; ++i) {
    const int64_t sample = position_ + i;
    while (pending_index_ < pending_count_) {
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
// Unkeyed, the chip settles to a faint hum around zero; once it has been no louder than
// this for a quarter of a second it is silent, and it is not stepped again until written.
constexpr int CHIP_QUIET_LEVEL = 4;
constexpr int64_t CHIP_QUIET_SAMPLES = AUDIO_RATE / 4;

void AudioRenderer::chip_write(uint8_t reg, uint8_t value) {
  chip_->write(reg, value);
  if (reg >= 0xB0 && reg <= 0xB8) {
    const uint16_t bit = uint16_t(1u << (reg - 0xB0));
    keyed_ = value & 0x20 ? keyed_ | bit : keyed_ & uint16_t(~bit);
  } else if (reg == 0xBD) {
    keyed_ = uint16_t((keyed_ & 0x1FF) | (value & 0x20 ? (value & 0x1F) << 9 : 0));
  }
  chip_idle_ = false;
  quiet_for_ = 0;
}

bool AudioRenderer::silent() const {
  return divisor_ == 0 && pending_index_ >= pending_count_ && chip_idle_ &&
         write_index_ >= write_count_;
}

// The chip runs from the start of each write to the next one; a write stamped before the
// renderer's place (it seeked, or the write came late) takes effect at once.
void AudioRenderer::mix_fm(int16_t* out, int count) {
  take_changes(opl_log(), chip_reader_, writes_, write_index_, write_count_);
  if (chip_idle_ && write_index_ == write_count_) return;  // silent, and nothing new for it

  int done = 0;
  while (done < count) {
    while (write_index_ < write_count_ &&
           sample_at_us(writes_[write_index_].time_us) <= position_ + done) {
      chip_write(writes_[write_index_].reg, writes_[write_index_].value);
      ++write_index_;
    }
    int until = count;
    if (write_index_ < write_count_)
      until = int(std::min<int64_t>(count, sample_at_us(writes_[write_index_].time_us) - position_));
    if (chip_idle_) {
      done = until;
      continue;
    }
    until = std::min(until, done + CHIP_CHUNK);
    chip_->update(stereo_.data(), until - done);
    bool quiet = keyed_ == 0;
    for (int i = done; i < until; ++i) {
      // Left only: the right lags a sample.
      const int16_t fm = stereo_[size_t(i - done) * 2];
      quiet = quiet && std::abs(int(fm)) <= CHIP_QUIET_LEVEL;
      const int mixed = out[i] + FM_GAIN * fm;
      out[i] = int16_t(std::clamp(mixed, -32768, 32767));
    }
    quiet_for_ = quiet ? quiet_for_ + (until - done) : 0;
    if (quiet_for_ >= CHIP_QUIET_SAMPLES) chip_idle_ = true;
    done = until;
  }
}

}  // namespace machine
