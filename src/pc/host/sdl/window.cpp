#include "pc/host/sdl/window.h"

#include <algorithm>
#include <cstring>

#include "pc/host/common/snapshot.h"
#include "pc/host/sdl/blink_clock.h"
#include "pc/host/sdl/pointer_arrow.h"
#include "pc/host/sdl/x11_blink.h"
#include "pc/host/sdl/x11_direct.h"
#include "pc/machine/bios/mouse_driver.h"
#include "pc/machine/devices/video.h"

namespace host::sdl {
namespace {

constexpr const char* TITLE = "Lumenjoust";
constexpr const char* BUSY_NOTE = "the computer is thinking...";
constexpr int64_t NOTE_US = 2500000;  // how long a note stays in the title
// The X server is given the cursor's phases this far ahead, and more once half is shown.
constexpr int64_t BLINK_AHEAD_US = 2000000;

// A cell is two bytes, and the top bit of the second marks it as blinking.
bool text_has_blinking_cells() {
  const uint8_t* cells = machine::text_cells();
  for (int i = 0; i < machine::TEXT_CELLS; ++i)
    if (cells[2 * i + 1] & 0x80) return true;
  return false;
}

// A cursor whose start line lies below its end line is a hidden one.
bool cursor_can_show(const machine::TextCursor& cursor) { return cursor.start <= cursor.end; }

// Surfaces whose pixels are 0x??RRGGBB words take the scaler's output as it is.
bool takes_argb(const SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000u && f->Gmask == 0x00FF00u &&
         f->Bmask == 0x0000FFu;
}

}  // namespace

bool Window::open(const Options& options, std::string& error) {
  int scale = options.scale;
  if (scale <= 0) {
    SDL_Rect usable;
    scale = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? largest_window_scale(usable.w, usable.h)
                                                         : 1;
  }
  // The window's own framebuffer, never a GPU texture behind it: a GL context under
  // software rendering costs tens of megabytes and a dozen threads.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                             480 * scale, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  x11_open(window_);
  server_blinks_possible_ = x11_blink_open();
  dirty_ = true;
  return true;
}

void Window::close() {
  x11_blink_close();
  server_blinks_ = server_blinks_possible_ = false;
  x11_close();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  busy_ = note_kept_ = false;
  base_w_ = base_h_ = out_w_ = out_h_ = 0;
  base_valid_ = false;
}

Window::Look Window::look_at(int64_t now_us) const {
  const machine::Video& video = machine::video();
  Look look;
  look.generation = video.generation;
  if (!video.graphics) {
    // The phase counts only when some cell blinks; otherwise a still text screen would be rendered
    // again at each flip. The cells are scanned only in the off phase.
    look.blink_off = blink_off_at(now_us) && text_has_blinking_cells();
    look.cursor_on = cursor_can_show(video.cursor) && cursor_shown_at(now_us);
  }
  const machine::MousePointerView pointer = machine::mouse_pointer();
  // The position is taken only while the pointer is shown, so moving a hidden pointer asks for no
  // redraw.
  if (pointer.shown) {
    look.pointer_on = true;
    look.pointer_x = pointer.x;
    look.pointer_y = pointer.y;
  }
  return look;
}

bool Window::same_but_cursor(const Look& a, const Look& b) {
  Look c = a;
  c.cursor_on = b.cursor_on;
  return c == b;
}

bool Window::needs_present(int64_t now_us) const {
  if (!window_) return false;
  if (dirty_) return true;
  const Look look = look_at(now_us);
  if (server_blinks_ && same_but_cursor(look, shown_))
    return now_us >= blink_queued_until_us_ - BLINK_AHEAD_US / 2;  // time to queue more
  return !(look == shown_);
}

int64_t Window::next_blink_us(int64_t now_us) const {
  const machine::Video& video = machine::video();
  if (video.graphics) return -1;
  if (server_blinks_) return blink_queued_until_us_ - BLINK_AHEAD_US / 2;
  if (cursor_can_show(video.cursor)) return next_flip_us(now_us, CURSOR_FRAMES);
  if (text_has_blinking_cells()) return next_flip_us(now_us, CHARACTER_FRAMES);
  return -1;
}

namespace {

// The smallest rectangle holding both (an empty one holds nothing).
Rect united(Rect a, Rect b) {
  // Without these two tests an empty rectangle at 0, 0 would stretch the result to the top left
  // corner.
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The bounding box of the pixels in which two pictures of one size differ.
Rect difference(const std::vector<uint32_t>& now, const std::vector<uint32_t>& was, int width,
                int height) {
  int top = height, bottom = -1, left = width, right = -1;
  for (int y = 0; y < height; ++y) {
    const uint32_t* a = now.data() + size_t(y) * size_t(width);
    const uint32_t* b = was.data() + size_t(y) * size_t(width);
    // Besides being quick, this test is what ends the two scans below: they have no bounds check
    // and rely on the row holding at least one differing pixel. If only columns 5 and 9 of row 3
    // differ, the result is {5, 3, 5, 1}.
    if (std::memcmp(a, b, size_t(width) * sizeof(uint32_t)) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    int x0 = 0, x1 = width - 1;
    while (a[x0] == b[x0]) ++x0;
    while (a[x1] == b[x1]) --x1;
    left = std::min(left, x0);
    right = std::max(right, x1);
  }
  if (bottom < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

// Renders the bare screen again only when the video generation or the blink phase differs from the
// one it was made for, and tells compose whether it did.
bool Window::refresh_base(const Look& look) {
  if (base_valid_ && look.generation == base_generation_ && look.blink_off == base_blink_off_)
    return false;
  const Picture picture = render_screen(look.blink_off, false);
  base_w_ = picture.width;
  base_h_ = picture.height;
  base_.resize(size_t(base_w_) * size_t(base_h_));
  for (size_t i = 0; i < base_.size(); ++i) base_[i] = 0xFF000000u | picture.palette[picture.index[i]];
  // The palette is copied because draw_overlays needs it for the cursor's colour in later
  // presents, when no new picture is rendered.
  base_palette_.assign(picture.palette, picture.palette + 256);
  base_generation_ = look.generation;
  base_blink_off_ = look.blink_off;
  base_valid_ = true;
  return true;
}

Window::Overlays Window::draw_overlays(const Look& look, std::vector<uint32_t>& pixels) {
  Overlays drawn;
  CursorBox cursor;
  if (look.cursor_on && text_cursor_box(cursor)) {
    for (int y = cursor.y; y < cursor.y + cursor.h; ++y)
      std::fill_n(pixels.data() + size_t(y) * size_t(base_w_) + size_t(cursor.x), cursor.w,
                  0xFF000000u | base_palette_[cursor.colour]);
    drawn.cursor = {cursor.x, cursor.y, cursor.w, cursor.h};
  }
  // The driver's pointer goes into this copy only: the video memory and the snapshots keep
  // the pure colour numbers.
  if (look.pointer_on) {
    draw_arrow(pixels, base_w_, base_h_, look.pointer_x, look.pointer_y);
    drawn.pointer = {look.pointer_x, look.pointer_y, ARROW_SIZE, ARROW_SIZE};
  }
  return drawn;
}

Window::Changes Window::compose(const Look& look) {
  Changes changes;
  const bool new_base = refresh_base(look);
  if (new_base || pixels_.size() != base_.size()) {
    next_ = base_;
    const Overlays overlays = draw_overlays(look, next_);
    changes.part[0] = pixels_.size() == next_.size() ? difference(next_, pixels_, base_w_, base_h_)
                                                     : Rect{0, 0, base_w_, base_h_};
    changes.count = 1;
    pixels_.swap(next_);
    overlays_ = overlays;
    return changes;
  }
  // Only the cursor or the pointer changed: put back what was under them, draw them anew.
  for (const Rect& r : {overlays_.cursor, overlays_.pointer})
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, base_h_); ++y) {
      const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, base_w_);
      if (x0 >= x1) continue;
      const size_t at = size_t(y) * size_t(base_w_) + size_t(x0);
      std::copy_n(base_.data() + at, x1 - x0, pixels_.data() + at);
    }
  const Overlays old = overlays_;
  overlays_ = draw_overlays(look, pixels_);
  // The pixels of one that stays change only where the other's part covers them.
  if (!(old.cursor == overlays_.cursor)) changes.part[changes.count++] = united(old.cursor, overlays_.cursor);
  if (!(old.pointer == overlays_.pointer)) changes.part[changes.count++] = united(old.pointer, overlays_.pointer);
  return changes;
}

void Window::present(int64_t now_us) {
  if (!window_) return;
  const Look look = look_at(now_us);
  // Only a still screen is blinked by the server: one that changes often would make it a
  // new connection each time.
  const bool still = !dirty_ && same_but_cursor(look, shown_);
  if (server_blinks_) {
    if (still) {
      x11_blink_extend(now_us + BLINK_AHEAD_US);
      blink_queued_until_us_ = now_us + BLINK_AHEAD_US;
      return;
    }
    x11_blink_stop();
    server_blinks_ = false;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  // The screen without cursor and pointer changes only with the video memory (and the
  // blink phase): a cursor that blinks on a still screen redraws its cell and no more.
  Changes changes = compose(look);
  // Either phase of a blink the server showed may still be on the screen.
  if (blink_cell_.w > 0) {
    changes.part[changes.count++] = blink_cell_;
    blink_cell_ = {};
  }
  const int width = base_w_, height = base_h_;
  if (width <= 0 || height <= 0) return;

  const Rect drawn = fit_4_3(surface->w, surface->h);
  const int factor = prescale_factor(width, height, drawn.w, drawn.h);
  if (surface->w != out_w_ || surface->h != out_h_ ||
      !scaler_.configured_for(width, height, factor, drawn)) {
    scaler_.configure(width, height, factor, drawn);
    dirty_ = true;
  }
  out_w_ = surface->w;
  out_h_ = surface->h;
  drawn_ = drawn;

  const bool whole = dirty_;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const bool direct = takes_argb(surface);
  uint32_t* out = nullptr;
  int pitch = 0;
  if (direct) {
    out = static_cast<uint32_t*>(surface->pixels);
    pitch = surface->pitch / 4;
  } else {
    converted_.resize(size_t(out_w_) * size_t(out_h_));
    out = converted_.data();
    pitch = out_w_;
  }
  SDL_Rect updates[3];
  int count = 0;
  if (whole) {  // the bars, and everything under the picture
    for (int y = 0; y < out_h_; ++y) std::fill_n(out + size_t(y) * size_t(pitch), out_w_, 0xFF000000u);
    scaler_.draw(pixels_.data(), Rect{0, 0, width, height}, out, pitch);
    updates[count++] = {0, 0, out_w_, out_h_};
  } else {
    for (int i = 0; i < changes.count; ++i) {
      const Rect u = scaler_.draw(pixels_.data(), changes.part[i], out, pitch);
      if (u.w > 0 && u.h > 0) updates[count++] = {u.x, u.y, u.w, u.h};
    }
  }
  if (!direct)
    for (int i = 0; i < count; ++i) {
      const SDL_Rect& u = updates[i];
      SDL_ConvertPixels(u.w, u.h, SDL_PIXELFORMAT_ARGB8888,
                        converted_.data() + size_t(u.y) * size_t(out_w_) + size_t(u.x), out_w_ * 4,
                        surface->format->format,
                        static_cast<uint8_t*>(surface->pixels) + u.y * surface->pitch +
                            u.x * surface->format->BytesPerPixel,
                        surface->pitch);
    }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // A blink or the pointer is a few pixels: sent without waiting for the server.
  bool sent = true;
  for (int i = 0; i < count; ++i) sent = sent && x11_upload(surface, updates[i]);
  if (!sent) SDL_UpdateWindowSurfaceRects(window_, updates, count);
  if (still && !whole && direct && !SDL_MUSTLOCK(surface)) give_blink_to_server(look, now_us, out, pitch);
  shown_ = look;
  dirty_ = false;
}

void Window::give_blink_to_server(const Look& look, int64_t now_us, uint32_t* out, int pitch) {
  CursorBox box;
  if (!server_blinks_possible_ || machine::video().graphics || !cursor_can_show(machine::video().cursor) ||
      text_has_blinking_cells() || !text_cursor_box(box))
    return;
  const Rect cell{box.x, box.y, box.w, box.h};
  const Rect pointer = overlays_.pointer;
  const Rect both = united(cell, pointer);
  if (pointer.w > 0 && both.w < cell.w + pointer.w && both.h < cell.h + pointer.h)
    return;  // the pointer is over the cell: the program blinks it itself
  // The cell's two pictures as the window shows them, scaled with what is around them.
  const auto put_cell = [&](bool cursor) {
    for (int y = cell.y; y < cell.y + cell.h; ++y) {
      const size_t at = size_t(y) * size_t(base_w_) + size_t(cell.x);
      if (cursor)
        std::fill_n(pixels_.data() + at, cell.w, 0xFF000000u | base_palette_[box.colour]);
      else
        std::copy_n(base_.data() + at, cell.w, pixels_.data() + at);
    }
    return scaler_.draw(pixels_.data(), cell, out, pitch);
  };
  std::vector<uint32_t> picture[2];
  Rect reach;
  for (int cursor = 0; cursor < 2; ++cursor) {
    reach = put_cell(cursor);
    picture[cursor].resize(size_t(reach.w) * size_t(reach.h));
    for (int y = 0; y < reach.h; ++y)
      std::copy_n(out + size_t(reach.y + y) * size_t(pitch) + size_t(reach.x), reach.w,
                  picture[cursor].data() + size_t(y) * size_t(reach.w));
  }
  put_cell(look.cursor_on);  // back to the phase shown now
  const SDL_Rect r{reach.x, reach.y, reach.w, reach.h};
  if (!x11_blink_start(picture[1].data(), picture[0].data(), r, now_us, now_us + BLINK_AHEAD_US))
    return;
  server_blinks_ = true;
  blink_queued_until_us_ = now_us + BLINK_AHEAD_US;
  blink_cell_ = cell;
}

void Window::toggle_fullscreen() {
  if (!window_) return;
  // SDL's desktop flag includes the plain fullscreen bit, so the test is true for either kind of
  // full screen.
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  dirty_ = true;
}

std::string Window::plain_title() const { return busy_ ? std::string(TITLE) + " - " + BUSY_NOTE : TITLE; }

void Window::set_busy(bool busy) {
  if (!window_ || busy == busy_) return;
  busy_ = busy;
  if (note_end_us_ < 0 && !note_kept_) SDL_SetWindowTitle(window_, plain_title().c_str());
}

void Window::show_note(const std::string& note, int64_t now_us) {
  if (!window_ || note_kept_) return;
  SDL_SetWindowTitle(window_, (std::string(TITLE) + " - " + note).c_str());
  note_end_us_ = now_us + NOTE_US;
}

void Window::keep_note(const std::string& note) {
  if (!window_) return;
  SDL_SetWindowTitle(window_, (std::string(TITLE) + " - " + note).c_str());
  note_end_us_ = -1;
  note_kept_ = true;
}

void Window::expire_note(int64_t now_us) {
  if (!window_ || note_end_us_ < 0 || now_us < note_end_us_) return;
  SDL_SetWindowTitle(window_, plain_title().c_str());
  note_end_us_ = -1;
}

void Window::output_per_window(double& sx, double& sy) const {
  // With high DPI the output has more pixels than the window has coordinates.
  int win_w = 0, win_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  // The factor is 1 until a present has set the output size, so it is never 0 and screen_to_window
  // can divide by it.
  sx = win_w > 0 && out_w_ > 0 ? double(out_w_) / win_w : 1.0;
  sy = win_h > 0 && out_h_ > 0 ? double(out_h_) / win_h : 1.0;
}

Point Window::window_to_screen(int window_x, int window_y) const {
  if (!window_ || base_w_ == 0) return {};
  int win_w = 0, win_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  if (win_w <= 0 || win_h <= 0) return {};
  // With a 640 x 480 window, a 1280 x 960 output and a 320 x 200 screen, window point (100, 120)
  // becomes output (200, 240) and then pixel (50, 50). The product is taken in 64 bits before
  // dividing, so no precision is lost early.
  const int px = int(int64_t(window_x) * out_w_ / win_w);
  const int py = int(int64_t(window_y) * out_h_ / win_h);
  return output_to_screen(px, py, drawn_, base_w_, base_h_);
}

Point Window::screen_to_window(Point screen) const {
  if (!window_ || base_w_ == 0) return {};
  double sx = 1, sy = 1;
  output_per_window(sx, sy);
  // The way back from the same example: pixel (50, 50) starts at output (200, 240), which is
  // window point (100, 120).
  const Point out = screen_to_output(screen.x, screen.y, drawn_, base_w_, base_h_);
  return {int(out.x / sx), int(out.y / sy)};
}

bool Window::over_picture(int window_x, int window_y) const {
  if (!window_ || base_w_ == 0) return false;
  double sx = 1, sy = 1;
  output_per_window(sx, sy);
  const int px = int(window_x * sx), py = int(window_y * sy);
  // Unlike window_to_screen, which moves a point on the bars to the nearest edge pixel, this tells
  // the bars from the picture; the right and bottom edges are already outside.
  return px >= drawn_.x && px < drawn_.x + drawn_.w && py >= drawn_.y && py < drawn_.y + drawn_.h;
}

}  // namespace host::sdl
