// The window: the emulated screen drawn at 4:3, centred, with black bars around it, into
// the window's own surface (no GPU renderer: it is cheap everywhere, also in software).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc/host/sdl/picture_fit.h"
#include "pc/host/sdl/scaler.h"
#include "pc/host/sdl/sdl_host.h"

namespace host::sdl {

class Window {
 public:
  bool open(const Options& options, std::string& error);
  void close();

  // Whether the screen now looks different from what the window shows: the video memory
  // changed, a blink phase of the text screen flipped, or the window needs repainting.
  bool needs_present(int64_t now_us) const;
  void present(int64_t now_us);
  // The next moment a blink phase of what is shown flips; -1 when nothing blinks.
  int64_t next_blink_us(int64_t now_us) const;

  // The whole window must be drawn again (exposed, resized).
  void mark_dirty() { dirty_ = true; }
  void toggle_fullscreen();
  // Says `note` in the window title for a moment, then the plain title again.
  void show_note(const std::string& note, int64_t now_us);
  // `note` in the title until the window closes.
  void keep_note(const std::string& note);
  // Puts the plain title back once the note's moment is over.
  void expire_note(int64_t now_us);
  // The plain title says that the program is busy, or no longer.
  void set_busy(bool busy);
  bool is_open() const { return window_ != nullptr; }
  // When the title changes back; -1 when no note is shown.
  int64_t note_end_us() const { return note_end_us_; }

  // A position in window coordinates as a pixel of the screen last shown.
  Point window_to_screen(int window_x, int window_y) const;
  // A window point on a screen pixel (the inverse of window_to_screen).
  Point screen_to_window(Point screen) const;
  // Whether a window point lies on the picture rather than on the bars around it.
  bool over_picture(int window_x, int window_y) const;
  // The size of the screen last shown (0 before the first picture).
  Point screen_size() const { return {base_w_, base_h_}; }
  uint32_t id() const { return SDL_GetWindowID(window_); }

 private:
  // What decides the picture besides the video memory.
  struct Look {
    uint64_t generation = 0;
    bool blink_off = false;
    bool cursor_on = false;
    bool pointer_on = false;  // the mouse driver's pointer, and where
    int pointer_x = 0, pointer_y = 0;
    friend bool operator==(const Look&, const Look&) = default;
  };
  Look look_at(int64_t now_us) const;
  // Output pixels per window coordinate (more than 1 with high DPI).
  void output_per_window(double& sx, double& sy) const;
  // Renders the screen without cursor and pointer when the video memory or the blink
  // phase changed; true when it did.
  bool refresh_base(const Look& look);
  // The cursor and the pointer: where each is drawn (empty when it is not).
  struct Overlays {
    Rect cursor, pointer;
  };
  // What changed in pixels_: one part, or apart (a cursor that blinks far from the
  // pointer is sent alone).
  struct Changes {
    Rect part[3];
    int count = 0;
  };
  // Draws the cursor and the pointer into `pixels`.
  Overlays draw_overlays(const Look& look, std::vector<uint32_t>& pixels);
  // Makes pixels_ the picture of `look`; returns the parts that changed.
  Changes compose(const Look& look);
  // Whether the looks differ in the cursor's phase alone.
  static bool same_but_cursor(const Look& a, const Look& b);
  // Hands the cursor's blink to the X server when the screen allows it (text, a cursor,
  // no blinking characters, the pointer away from it); `out` is the surface's pixels.
  void give_blink_to_server(const Look& look, int64_t now_us, uint32_t* out, int pitch);

  SDL_Window* window_ = nullptr;
  int out_w_ = 0, out_h_ = 0;        // the window's surface, in pixels

  int64_t note_end_us_ = -1;
  bool busy_ = false;
  bool note_kept_ = false;
  std::string plain_title() const;
  Look shown_;
  bool dirty_ = true;
  Rect drawn_;  // where the picture went, in output pixels
  Scaler scaler_;
  std::vector<uint32_t> base_;  // the screen without cursor and pointer, as 0xAARRGGBB
  std::vector<uint32_t> base_palette_;
  int base_w_ = 0, base_h_ = 0;  // the size of the screen shown
  uint64_t base_generation_ = 0;
  bool base_blink_off_ = false, base_valid_ = false;
  std::vector<uint32_t> pixels_;  // the picture shown, as 0xAARRGGBB
  std::vector<uint32_t> next_;    // the next one, while it is compared with it
  Overlays overlays_;             // where the cursor and the pointer are in pixels_
  std::vector<uint32_t> converted_;  // for a surface that is not 32-bit RGB
  bool server_blinks_possible_ = false;  // the X server can show the cursor's phases
  bool server_blinks_ = false;           // and does
  int64_t blink_queued_until_us_ = 0;    // the last phase it was given
  Rect blink_cell_;  // the cell it blinked, in screen pixels, until drawn again by us
};

}  // namespace host::sdl
