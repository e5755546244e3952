#include "pc/machine/sound/speaker.h"

#include <atomic>

#include "pc/machine/devices/clock.h"
#include "pc/machine/seam/input.h"

namespace machine {
namespace {

ChangeLog<SpeakerChange> changes;
std::atomic<uint16_t> current{0};

void record(uint16_t divisor) {
  note_activity();
  if (current.exchange(divisor) == divisor) return;
  changes.push({now_us(), divisor});
}

}  // namespace

void speaker_tone(uint32_t hz) {
  // The PIT divisor must fit 16 bits; below 19 Hz it does not, and the tone is silence.
  if (hz == 0 || PIT_HZ / hz > 0xFFFF) {
    record(0);
    return;
  }
  record(uint16_t(PIT_HZ / hz));
}

void speaker_off() { record(0); }

ChangeLog<SpeakerChange>& speaker_log() { return changes; }
uint16_t speaker_divisor() { return current.load(); }

std::vector<SpeakerChange> speaker_changes(size_t from) { return changes.from(from); }
size_t speaker_change_count() { return changes.count(); }

void speaker_reset() {
  changes.reset();
  current.store(0);
}

}  // namespace machine
