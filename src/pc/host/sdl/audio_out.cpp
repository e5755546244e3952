#include "pc/host/sdl/audio_out.h"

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

}  // namespace

void AudioOut::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = machine::AUDIO_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BUFFER_FRAMES;
  want.callback = &AudioOut::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to what the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return;
  SDL_PauseAudioDevice(device_, 0);
}

void AudioOut::close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
}

void AudioOut::callback(void* self, Uint8* stream, int len) {
  static_cast<AudioOut*>(self)->fill(reinterpret_cast<int16_t*>(stream),
                                     len / int(sizeof(int16_t)));
}

void AudioOut::fill(int16_t* out, int count) {
  const int64_t wanted = machine::sample_at_us(machine::now_us() - LAG_US);
  if (wanted < 0) {  // the machine has not been on for that long yet
    SDL_memset(out, 0, size_t(count) * sizeof(int16_t));
    return;
  }
  const int64_t tolerance = machine::sample_at_us(LAG_TOLERANCE_US);
  const int64_t position = renderer_.position();
  if (position < wanted - tolerance || position > wanted + tolerance)
    renderer_.seek(wanted);
  renderer_.render(out, count);
}

}  // namespace host::sdl
