#include "pc/machine/speaker.h"

#include <mutex>

#include "pc/machine/clock.h"
#include "pc/machine/input.h"

namespace machine {
namespace {

std::mutex lock;
std::vector<SpeakerChange> changes;
uint16_t current = 0;

void record(uint16_t divisor) {
  note_activity();
  std::lock_guard<std::mutex> guard(lock);
  if (divisor == current) return;
  current = divisor;
  changes.push_back({now_us(), divisor});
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

std::vector<SpeakerChange> speaker_changes(size_t from) {
  std::lock_guard<std::mutex> guard(lock);
  if (from >= changes.size()) return {};
  return {changes.begin() + long(from), changes.end()};
}

size_t speaker_change_count() {
  std::lock_guard<std::mutex> guard(lock);
  return changes.size();
}

}  // namespace machine
