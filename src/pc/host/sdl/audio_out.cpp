#include "pc/host/sdl/audio_out.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>

#include "pc/machine/devices/clock.h"
#include "pc/machine/sound/opl.h"
#include "pc/machine/sound/speaker.h"

namespace host::sdl {
namespace {

// The renderer runs this far behind the machine clock, so that every change it renders
// has already been made (the music driver's notes reach the chip's log within a
// millisecond of their moment); it is put back when it strays outside the band around it.
// With the small device buffer a tone leaves the device about 20 ms after it starts.
constexpr int64_t LAG_US = 15000;
constexpr int64_t LAG_TOLERANCE_US = 8000;
constexpr int BUFFER_FRAMES = 256;  // about 5 ms
// Silence for this long lets the device rest.
constexpr int64_t IDLE_AFTER_US = 1000000;

size_t changes_made() { return machine::speaker_change_count() + machine::opl_write_count(); }

std::atomic<AudioTap> tap{nullptr};

// The sound library's own messages (eight lines on standard error on a machine without a
// sound device) are silenced in the copy SDL will load: the program says it once itself.
void ignore_alsa(const char*, int, const char*, int, const char*, ...) {}

void silence_alsa() {
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!library) return;  // no ALSA here: nothing to silence, and SDL will not use it
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
    set(ignore_alsa);
  // Kept loaded: SDL's own dlopen finds this copy with its handler.
}

}  // namespace

void set_audio_tap(AudioTap new_tap) { tap.store(new_tap, std::memory_order_release); }

bool AudioOut::open_device() {
  SDL_AudioSpec want{};
  want.freq = machine::AUDIO_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BUFFER_FRAMES;
  want.callback = &AudioOut::callback;
  want.userdata = this;
  have_ = SDL_AudioSpec{};
  silent_callbacks_ = 0;
  idle_.store(false);
  // No changes allowed: SDL converts to what the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_, 0);
  if (device_ == 0) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOut::open() {
  silence_alsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    renderer_ = std::make_unique<machine::AudioRenderer>();
    if (open_device()) return;
    renderer_.reset();  // nothing listens: the machine keeps no sound for it
  }
  std::fputs("lumenjoust: no sound device: playing without sound\n", stderr);
}

void AudioOut::close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  resting_ = false;
  renderer_.reset();
}

// A paused device's thread still wakes every buffer to play silence, so a resting
// device is closed; it opens again, and the renderer catches up, when sound is due.
void AudioOut::tend() {
  if (!renderer_) return;
  if (!resting_ && idle_.load(std::memory_order_acquire)) {
    changes_seen_ = changes_made();
    // Something was played since the callback found silence: not the moment to rest.
    if (changes_seen_ != idle_changes_.load(std::memory_order_relaxed)) {
      idle_.store(false);
      return;
    }
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
    resting_ = true;
  } else if (resting_ && changes_made() != changes_seen_) {
    resting_ = false;
    if (!open_device()) renderer_.reset();
  }
}

void AudioOut::callback(void* self, Uint8* stream, int len) {
  static_cast<AudioOut*>(self)->fill(reinterpret_cast<int16_t*>(stream),
                                     len / int(sizeof(int16_t)));
}

void AudioOut::fill(int16_t* out, int count) {
  // Counted before rendering: a change made after this is either rendered (and then not
  // silence) or tells tend() that the silence is over.
  const size_t changes_before = changes_made();
  const int64_t now = machine::now_us();
  const int64_t wanted = machine::sample_at_us(now - LAG_US);
  int64_t first = -1;
  if (wanted < 0) {  // the machine has not been on for that long yet
    SDL_memset(out, 0, size_t(count) * sizeof(int16_t));
  } else {
    const int64_t tolerance = machine::sample_at_us(LAG_TOLERANCE_US);
    const int64_t position = renderer_->position();
    if (position < wanted - tolerance || position > wanted + tolerance)
      renderer_->seek(wanted);
    first = renderer_->position();
    renderer_->render(out, count);
  }
  if (first >= 0 && renderer_->silent()) {
    bool quiet = true;
    for (int i = 0; i < count && quiet; ++i) quiet = out[i] == 0;
    silent_callbacks_ = quiet ? silent_callbacks_ + 1 : 0;
    if (int64_t(silent_callbacks_) * count * 1000000 >= IDLE_AFTER_US * have_.freq) {
      idle_changes_.store(changes_before, std::memory_order_relaxed);
      idle_.store(true, std::memory_order_release);
    }
  } else {
    silent_callbacks_ = 0;
  }
  if (const AudioTap observe = tap.load(std::memory_order_acquire))
    observe({now, first, out, count, have_.freq, have_.samples});
}

}  // namespace host::sdl
