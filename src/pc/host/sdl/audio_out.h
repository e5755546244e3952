// The machine's sound through the host's audio device. The device's callback is the
// machine's timer: it renders what the speaker and the FM chip played a little while ago.
#pragma once
#include <SDL.h>

#include <memory>

#include "pc/machine/audio.h"

namespace host::sdl {

// A read-only look at each buffer handed to the device, for measurements (the program
// itself installs none). The tap runs on the audio thread right after the callback has
// filled the buffer, so it must be quick and must not wait for the main thread.
struct AudioBufferView {
  int64_t callback_us;     // the machine clock when the callback began
  int64_t first_sample;    // the renderer's sample of samples[0]; -1 while it renders silence
  const int16_t* samples;  // what the device gets
  int count;
  int device_rate;         // the device's rate and buffer frames as SDL opened it
  int device_frames;
};
using AudioTap = void (*)(const AudioBufferView& buffer);
// nullptr removes the tap.
void set_audio_tap(AudioTap tap);

class AudioOut {
 public:
  // Without an audio device the program runs silent; that is not an error.
  void open();
  void close();

 private:
  static void callback(void* self, Uint8* stream, int len);
  void fill(int16_t* out, int count);

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec have_{};
  // Made when the device opens, used on the audio thread only.
  std::unique_ptr<machine::AudioRenderer> renderer_;
};

}  // namespace host::sdl
