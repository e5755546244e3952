// The machine's sound through the host's audio device. The device's callback is the
// machine's timer: it renders what the speaker and the FM chip played a little while ago.
#pragma once
#include <SDL.h>

#include <atomic>
#include <memory>

#include "pc/machine/sound/audio.h"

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
  // On the program's thread, whenever it waits: a device that has played nothing but
  // silence for a while rests (so it stops waking the machine every few ms), and plays
  // again as soon as the speaker or the chip is told something new.
  void tend();
  // No device, or one resting: nothing sounds, and tend() has nothing to do until the
  // program changes the sound.
  bool quiet() const { return !renderer_ || resting_; }

 private:
  bool open_device();
  static void callback(void* self, Uint8* stream, int len);
  void fill(int16_t* out, int count);

  SDL_AudioDeviceID device_ = 0;
  std::atomic<bool> idle_{false};  // set by the callback: silence for a while now
  std::atomic<size_t> idle_changes_{0};  // the logs' counts when it found that
  int silent_callbacks_ = 0;       // on the audio thread
  bool resting_ = false;           // the device is closed while nothing sounds
  size_t changes_seen_ = 0;        // the logs' counts when it began to rest
  SDL_AudioSpec have_{};
  // Made when the device opens, used on the audio thread only.
  std::unique_ptr<machine::AudioRenderer> renderer_;
};

}  // namespace host::sdl
