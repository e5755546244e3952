#include "pc/host/sdl/window.h"

#include <algorithm>

#include "pc/host/common/snapshot.h"
#include "pc/host/sdl/blink_clock.h"
#include "pc/host/sdl/pointer_arrow.h"
#include "pc/machine/mouse_driver.h"
#include "pc/machine/video.h"

namespace host::sdl {
namespace {

constexpr const char* TITLE = "Lumenjoust";
constexpr int64_t NOTE_US = 2500000;  // how long a note stays in the title
constexpr int TEXT_CELLS = 80 * 25;

bool text_has_blinking_cells() {
  const uint8_t* cells = machine::text_cells();
  for (int i = 0; i < TEXT_CELLS; ++i)
    if (cells[2 * i + 1] & 0x80) return true;
  return false;
}

bool cursor_can_show(const machine::TextCursor& cursor) { return cursor.start <= cursor.end; }

void destroy(SDL_Texture*& texture) {
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
}

}  // namespace

bool Window::open(const Options& options, std::string& error) {
  int scale = options.scale;
  if (scale <= 0) {
    SDL_Rect usable;
    scale = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? largest_window_scale(usable.w, usable.h)
                                                         : 1;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                             480 * scale, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);

  // The prescale needs a render target; the software renderer always has one.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    max_texture_side_ = std::min(info.max_texture_width, info.max_texture_height);
  // Black until the program's first wait shows its screen.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  dirty_ = true;
  return true;
}

void Window::close() {
  drop_textures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
}

Window::Look Window::look_at(int64_t now_us) const {
  const machine::Video& video = machine::video();
  Look look;
  look.generation = video.generation;
  if (!video.graphics) {
    look.blink_off = blink_off_at(now_us) && text_has_blinking_cells();
    look.cursor_on = cursor_can_show(video.cursor) && cursor_shown_at(now_us);
  }
  const machine::MousePointerView pointer = machine::mouse_pointer();
  if (pointer.shown) {
    look.pointer_on = true;
    look.pointer_x = pointer.x;
    look.pointer_y = pointer.y;
  }
  return look;
}

bool Window::needs_present(int64_t now_us) const {
  return window_ && (dirty_ || !(look_at(now_us) == shown_));
}

int64_t Window::next_blink_us(int64_t now_us) const {
  const machine::Video& video = machine::video();
  if (video.graphics) return -1;
  if (cursor_can_show(video.cursor)) return next_flip_us(now_us, CURSOR_FRAMES);
  if (text_has_blinking_cells()) return next_flip_us(now_us, CHARACTER_FRAMES);
  return -1;
}

bool Window::make_textures(int width, int height, int factor) {
  if (width != native_w_ || height != native_h_) {
    drop_textures();
    native_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
    if (!native_) return false;
    SDL_SetTextureScaleMode(native_, SDL_ScaleModeNearest);
    native_w_ = width;
    native_h_ = height;
  }
  if (factor != factor_ || !prescaled_) {
    destroy(prescaled_);
    // A renderer may refuse a large target; a smaller factor only costs sharpness.
    for (int f = factor; f >= 1 && !prescaled_; f = f > 1 ? f / 2 : 0)
      prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_TARGET, width * f, height * f);
    if (!prescaled_) return false;
    factor_ = factor;  // the factor asked for, so that a refused one is not asked again
    SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
  }
  return true;
}

void Window::present(int64_t now_us) {
  if (!window_) return;
  const Look look = look_at(now_us);
  const Picture picture = render_screen(look.blink_off, look.cursor_on);
  if (picture.width <= 0 || picture.height <= 0) return;

  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  drawn_ = fit_4_3(out_w, out_h);
  const int factor =
      prescale_factor(picture.width, picture.height, drawn_.w, drawn_.h, max_texture_side_);
  if (!make_textures(picture.width, picture.height, factor)) return;

  pixels_.resize(size_t(picture.width) * size_t(picture.height));
  for (size_t i = 0; i < pixels_.size(); ++i)
    pixels_[i] = 0xFF000000u | picture.palette[picture.index[i]];
  // The driver's pointer goes into this copy only: the video memory and the snapshots keep
  // the pure colour numbers.
  if (look.pointer_on)
    draw_arrow(pixels_, picture.width, picture.height, look.pointer_x, look.pointer_y);
  SDL_UpdateTexture(native_, nullptr, pixels_.data(), picture.width * int(sizeof(uint32_t)));

  SDL_SetRenderTarget(renderer_, prescaled_);
  SDL_RenderCopy(renderer_, native_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);

  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{drawn_.x, drawn_.y, drawn_.w, drawn_.h};
  SDL_RenderCopy(renderer_, prescaled_, nullptr, &target);
  SDL_RenderPresent(renderer_);

  shown_ = look;
  dirty_ = false;
}

void Window::drop_textures() {
  destroy(prescaled_);
  destroy(native_);
  native_w_ = native_h_ = factor_ = 0;
  dirty_ = true;
}

void Window::toggle_fullscreen() {
  if (!window_) return;
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  dirty_ = true;
}

void Window::show_note(const std::string& note, int64_t now_us) {
  if (!window_) return;
  SDL_SetWindowTitle(window_, (std::string(TITLE) + " - " + note).c_str());
  note_end_us_ = now_us + NOTE_US;
}

void Window::expire_note(int64_t now_us) {
  if (!window_ || note_end_us_ < 0 || now_us < note_end_us_) return;
  SDL_SetWindowTitle(window_, TITLE);
  note_end_us_ = -1;
}

void Window::output_per_window(double& sx, double& sy) const {
  // With high DPI the output has more pixels than the window has coordinates.
  int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  sx = win_w > 0 ? double(out_w) / win_w : 1.0;
  sy = win_h > 0 ? double(out_h) / win_h : 1.0;
}

Point Window::window_to_screen(int window_x, int window_y) const {
  if (!window_ || native_w_ == 0) return {};
  int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  if (win_w <= 0 || win_h <= 0) return {};
  const int px = int(int64_t(window_x) * out_w / win_w);
  const int py = int(int64_t(window_y) * out_h / win_h);
  return output_to_screen(px, py, drawn_, native_w_, native_h_);
}

Point Window::screen_to_window(Point screen) const {
  if (!window_ || native_w_ == 0) return {};
  double sx = 1, sy = 1;
  output_per_window(sx, sy);
  const Point out = screen_to_output(screen.x, screen.y, drawn_, native_w_, native_h_);
  return {int(out.x / sx), int(out.y / sy)};
}

bool Window::over_picture(int window_x, int window_y) const {
  if (!window_ || native_w_ == 0) return false;
  double sx = 1, sy = 1;
  output_per_window(sx, sy);
  const int px = int(window_x * sx), py = int(window_y * sy);
  return px >= drawn_.x && px < drawn_.x + drawn_.w && py >= drawn_.y && py < drawn_.y + drawn_.h;
}

}  // namespace host::sdl
