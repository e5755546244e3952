// The blink of the text screen runs off the VGA frame rate of 70.086 Hz: blinking
// characters are on for 16 frames and off for 16, the cursor on for 8 and off for 8.
#pragma once
#include <cstdint>

namespace host::sdl {

constexpr int64_t FRAME_RATE_MILLIHZ = 70086;
constexpr int64_t CURSOR_FRAMES = 8;
constexpr int64_t CHARACTER_FRAMES = 16;

constexpr int64_t frame_at_us(int64_t us) { return us * FRAME_RATE_MILLIHZ / 1000000000; }

// The first moment (rounded up to a microsecond) at which frame `frame` has begun.
constexpr int64_t frame_start_us(int64_t frame) {
  return (frame * 1000000000 + FRAME_RATE_MILLIHZ - 1) / FRAME_RATE_MILLIHZ;
}

constexpr bool cursor_shown_at(int64_t us) { return (frame_at_us(us) / CURSOR_FRAMES) % 2 == 0; }
constexpr bool blink_off_at(int64_t us) { return (frame_at_us(us) / CHARACTER_FRAMES) % 2 == 1; }

// When the phase of a blink of `period_frames` next changes after `us`.
constexpr int64_t next_flip_us(int64_t us, int64_t period_frames) {
  return frame_start_us((frame_at_us(us) / period_frames + 1) * period_frames);
}

}  // namespace host::sdl
