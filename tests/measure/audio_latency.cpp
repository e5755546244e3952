// Audio latency of the window host: from crt::SOUND(1000) to the moment the first samples
// of that tone are handed to the audio device, and to the moment they leave the device
// buffer. Goal: under 30 ms to leaving the buffer.
//
// How: the real SDL host and audio device (SDL_AUDIODRIVER=dummy runs in real time; set
// SDL_VIDEODRIVER=dummy where there is no display). A tap on the audio callback looks at
// every buffer the device is given. For each of the tones, started at random moments out of
// silence, it notes the first buffer holding a sample that is not silence: the machine
// clock when that callback began, and where in the buffer the tone begins.
//   handed = callback's start - the tone's stamp on the machine clock
//   out    = handed + the tone's place in its buffer + one device buffer (rate and frames
//            as SDL opened the device): the buffer waits behind at most one buffer already
//            in the device, and the tone's first sample follows the samples before it.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "pc/crt/crt.h"
#include "pc/host/sdl/audio_out.h"
#include "pc/host/sdl/sdl_host.h"
#include "pc/machine/sound/audio.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/seam/halt.h"
#include "pc/machine/sound/speaker.h"

namespace {

constexpr int TONES = 50;
constexpr int RESTED_TONES = 8;
constexpr double GOAL_MS = 30.0;

// Written by the tap on the audio thread, read by the main thread after `seen`.
std::atomic<bool> armed{false};
std::atomic<bool> seen{false};
int64_t seen_callback_us = 0;
int64_t seen_first_sample = 0;
int seen_index = 0;
int device_rate = 0;
int device_frames = 0;

// Every buffer, for the callbacks' pace and the renderer's jumps.
std::atomic<int64_t> callbacks{0};
std::atomic<int64_t> jumps{0};
std::atomic<int64_t> first_callback_us{-1};
std::atomic<int64_t> last_callback_us{-1};
int64_t next_first_sample = -1;  // audio thread only

void tap(const host::sdl::AudioBufferView& buffer) {
  callbacks.fetch_add(1, std::memory_order_relaxed);
  if (first_callback_us.load(std::memory_order_relaxed) < 0)
    first_callback_us.store(buffer.callback_us, std::memory_order_relaxed);
  last_callback_us.store(buffer.callback_us, std::memory_order_relaxed);
  if (buffer.first_sample >= 0) {
    if (next_first_sample >= 0 && buffer.first_sample != next_first_sample)
      jumps.fetch_add(1, std::memory_order_relaxed);
    next_first_sample = buffer.first_sample + buffer.count;
  }
  if (!armed.load(std::memory_order_acquire) || buffer.first_sample < 0) return;
  for (int i = 0; i < buffer.count; ++i) {
    if (buffer.samples[i] == 0) continue;
    seen_callback_us = buffer.callback_us;
    seen_first_sample = buffer.first_sample;
    seen_index = i;
    device_rate = buffer.device_rate;
    device_frames = buffer.device_frames;
    armed.store(false, std::memory_order_relaxed);
    seen.store(true, std::memory_order_release);
    return;
  }
}

struct Stats {
  double min, median, max;
};

Stats stats(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {values.front(), median, values.back()};
}

}  // namespace

int main() {
  std::string error;
  if (!host::sdl::install({1, false}, error)) {
    std::fprintf(stderr, "measure_audio_latency: %s\n", error.c_str());
    return 2;
  }
  host::sdl::set_audio_tap(&tap);
  crt::NOSOUND();
  crt::DELAY(300);  // the device is running and the renderer has found its place
  if (callbacks.load() == 0) {
    std::fprintf(stderr, "measure_audio_latency: the audio device never called back\n");
    machine::halt(2);
  }

  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::vector<double> handed, out, lag;
  int misplaced = 0, lost = 0;
  const int64_t jumps_before = jumps.load();
  const int64_t callbacks_before = callbacks.load();
  const int64_t pace_from_us = last_callback_us.load();

  // `count` tones, each after a pause drawn from [lo_ms, hi_ms].
  auto tones = [&](int count, int lo_ms, int hi_ms) {
    std::uniform_int_distribution<int> pause_ms(lo_ms, hi_ms);
    for (int tone = 0; tone < count; ++tone) {
      crt::DELAY(uint32_t(pause_ms(random)));  // a random moment out of silence
      seen.store(false);
      armed.store(true, std::memory_order_release);
      crt::SOUND(1000);
      const std::vector<machine::SpeakerChange> last =
          machine::speaker_changes(machine::speaker_change_count() - 1);
      const int64_t stamp_us = last.back().time_us;
      const int64_t deadline_us = stamp_us + 500000;
      while (!seen.load(std::memory_order_acquire) && machine::now_us() < deadline_us)
        crt::DELAY(1);
      crt::NOSOUND();
      if (!seen.load(std::memory_order_acquire)) {
        armed.store(false);
        ++lost;
        crt::DELAY(60);
        continue;
      }
      const double buffer_ms = 1000.0 * device_frames / device_rate;
      const double h = (seen_callback_us - stamp_us) / 1000.0;
      handed.push_back(h);
      out.push_back(h + 1000.0 * seen_index / machine::AUDIO_RATE + buffer_ms);
      // How far the rendered samples were behind the clock in that callback.
      lag.push_back((seen_callback_us - seen_first_sample * 1000000.0 / machine::AUDIO_RATE) / 1000.0);
      if (seen_first_sample + seen_index != machine::sample_at_us(stamp_us)) ++misplaced;
      crt::DELAY(40);  // the tone ends before the next one (the renderer is ~15 ms behind)
    }
  };
  tones(TONES, 20, 120);
  // After silence long enough for the device to rest: it must open again in time.
  tones(RESTED_TONES, 1300, 1800);

  const int64_t pace_callbacks = callbacks.load() - callbacks_before;
  const double pace_ms = (last_callback_us.load() - pace_from_us) / 1000.0;
  std::printf("audio device: %d Hz, %d frames a buffer (%.2f ms), SDL driver %s\n", device_rate,
              device_frames, 1000.0 * device_frames / std::max(device_rate, 1),
              SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
  std::printf("%d tones of 1000 Hz at random moments (pauses of 20-120 ms, then %d after pauses "
              "of 1.3-1.8 s that let the device rest; seed %u), %d seen\n",
              TONES + RESTED_TONES, RESTED_TONES, seed, int(handed.size()));
  if (handed.empty()) {
    std::printf("no tone reached the device\n");
    machine::halt(1);
  }
  const Stats h = stats(handed), o = stats(out), l = stats(lag);
  std::printf("SOUND to the callback handing over its first samples: min %.2f median %.2f max %.2f ms\n",
              h.min, h.median, h.max);
  std::printf("renderer behind the clock in that callback:           min %.2f median %.2f max %.2f ms\n",
              l.min, l.median, l.max);
  std::printf("SOUND to its first samples leaving the device buffer: min %.2f median %.2f max %.2f ms\n",
              o.min, o.median, o.max);
  std::printf("callbacks: %lld in %.0f ms, one every %.3f ms; renderer jumps (re-seeks): %lld\n",
              static_cast<long long>(pace_callbacks), pace_ms,
              pace_callbacks > 0 ? pace_ms / double(pace_callbacks) : 0.0,
              static_cast<long long>(jumps.load() - jumps_before));
  if (misplaced || lost)
    std::printf("tones not at their own sample: %d; tones never heard: %d\n", misplaced, lost);
  const bool good = lost == 0 && o.max < GOAL_MS;
  std::printf("goal under %.0f ms (worst case): %s\n", GOAL_MS, good ? "met" : "MISSED");
  host::sdl::set_audio_tap(nullptr);
  machine::halt(good ? 0 : 1);
}
