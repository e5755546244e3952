#include "pc/host/sdl/audio_out.h"

#include <atomic>

#include "pc/machine/clock.h"

namespace host::sdl {
namespace {

// The renderer runs this far behind the machine clock, so that every change it renders
// has already been made (the music driver's notes reach the chip's log within a
// millisecond of their moment); it is put back when it strays outside the band around it.
// With the small device buffer a tone leaves the device about 20 ms after it starts.
constexpr int64_t LAG_US = 15000;
constexpr int64_t LAG_TOLERANCE_US = 8000;
constexpr int BUFFER_FRAMES = 256;  // about 5 ms

std::atomic<AudioTap> tap{nullptr};

}  // namespace

void set_audio_tap(AudioTap new_tap) { tap.store(new_tap, std::memory_order_release); }

void AudioOut::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = machine::AUDIO_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BUFFER_FRAMES;
  want.callback = &AudioOut::callback;
  want.userdata = this;
  have_ = SDL_AudioSpec{};
  // No changes allowed: SDL converts to what the device takes.
  renderer_ = std::make_unique<machine::AudioRenderer>();
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_, 0);
  if (device_ == 0) {
    renderer_.reset();  // nothing listens: the machine keeps no sound for it
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

void AudioOut::close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  renderer_.reset();
}

void AudioOut::callback(void* self, Uint8* stream, int len) {
  static_cast<AudioOut*>(self)->fill(reinterpret_cast<int16_t*>(stream),
                                     len / int(sizeof(int16_t)));
}

void AudioOut::fill(int16_t* out, int count) {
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
  if (const AudioTap observe = tap.load(std::memory_order_acquire))
    observe({now, first, out, count, have_.freq, have_.samples});
}

}  // namespace host::sdl
