// The machine's sound through the host's audio device. The device's callback is the
// machine's timer: it renders what the speaker and the FM chip played a little while ago.
#pragma once
#include <SDL.h>

#include "pc/machine/audio.h"

namespace host::sdl {

class AudioOut {
 public:
  // Without an audio device the program runs silent; that is not an error.
  void open();
  void close();

 private:
  static void callback(void* self, Uint8* stream, int len);
  void fill(int16_t* out, int count);

  SDL_AudioDeviceID device_ = 0;
  machine::AudioRenderer renderer_;  // used on the audio thread only
};

}  // namespace host::sdl
