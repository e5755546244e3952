#include "pc/host/sdl/x11_blink.h"

#include <xcb/sync.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/host/sdl/blink_clock.h"
#include "pc/host/sdl/x11_window.h"
#include "pc/machine/devices/clock.h"

namespace host::sdl {
namespace {

Display* display = nullptr;  // SDL's connection: the blink is ended through it
::Window target = 0;
std::string display_name;
xcb_sync_counter_t servertime = 0;
int64_t server_minus_machine_ms = 0;
// The running blink: its own connection (a new one each time, since the server holds a
// connection back until its last phase), the two pictures and how far it is queued.
xcb_connection_t* link = nullptr;
xcb_pixmap_t pictures[2] = {0, 0};  // [0] without the cursor, [1] with it
xcb_gcontext_t gc = 0;
SDL_Rect place{};
int64_t queued_until_us = 0;

constexpr int64_t LONGEST_ROUND_TRIP_US = 5000;

int ignore_error(Display*, XErrorEvent*) { return 0; }

xcb_connection_t* connect_with_sync() {
  xcb_connection_t* c = xcb_connect(display_name.c_str(), nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return nullptr;
  }
  const xcb_query_extension_reply_t* sync = xcb_get_extension_data(c, &xcb_sync_id);
  const xcb_setup_t* setup = xcb_get_setup(c);
  if (!sync || !sync->present || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
    xcb_disconnect(c);
    return nullptr;
  }
  xcb_discard_reply(c, xcb_sync_initialize(c, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION).sequence);
  return c;
}

xcb_sync_int64_t as_sync(int64_t v) {
  return {int32_t(v >> 32), uint32_t(v & 0xFFFFFFFFu)};
}

// Asks for the phases after `from_us` up to `until_us`.
void queue_phases(int64_t from_us, int64_t until_us) {
  for (int64_t flip = next_flip_us(from_us, CURSOR_FRAMES); flip <= until_us;
       flip = next_flip_us(flip, CURSOR_FRAMES)) {
    xcb_sync_waitcondition_t until{};
    until.trigger.counter = servertime;
    until.trigger.wait_type = XCB_SYNC_VALUETYPE_ABSOLUTE;
    until.trigger.wait_value = as_sync((flip + 999) / 1000 + server_minus_machine_ms);
    until.trigger.test_type = XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON;
    xcb_sync_await(link, 1, &until);
    xcb_copy_area(link, pictures[cursor_shown_at(flip) ? 1 : 0], target, gc, 0, 0, int16_t(place.x),
                  int16_t(place.y), uint16_t(place.w), uint16_t(place.h));
    queued_until_us = flip;
  }
  xcb_flush(link);
}

}  // namespace

bool x11_blink_open() {
  x11_blink_close();
  // The pictures are made at depth 24 from the surface's words: the window must take them.
  const X11Window& window = x11_window();
  if (!window.display || !window.takes_surface_pixels) return false;
  display_name = DisplayString(window.display);
  xcb_connection_t* c = connect_with_sync();
  if (!c) return false;
  servertime = 0;
  display = window.display;
  target = window.id;
  // The server's clock in milliseconds, against the machine's.
  const xcb_sync_list_system_counters_reply_t* list =
      xcb_sync_list_system_counters_reply(c, xcb_sync_list_system_counters(c), nullptr);
  if (list) {
    // Read by hand: libxcb's iterator (1.15) steps over each name without its padding to
    // four bytes, so every counter after the first is read from the wrong place.
    const uint8_t* at = reinterpret_cast<const uint8_t*>(list + 1);
    const uint8_t* end = at + size_t(list->length) * 4;
    for (uint32_t n = 0; n < list->counters_len && at + 14 <= end; ++n) {
      xcb_sync_counter_t counter;
      uint16_t length;
      std::memcpy(&counter, at, 4);
      std::memcpy(&length, at + 12, 2);
      if (at + 14 + length > end) break;
      if (length == 10 && std::memcmp(at + 14, "SERVERTIME", 10) == 0) servertime = counter;
      at += (14 + size_t(length) + 3) & ~size_t(3);
    }
    std::free(const_cast<xcb_sync_list_system_counters_reply_t*>(list));
  }
  bool ok = false;
  if (servertime) {
    const int64_t before = machine::now_us();
    xcb_sync_query_counter_reply_t* value =
        xcb_sync_query_counter_reply(c, xcb_sync_query_counter(c, servertime), nullptr);
    const int64_t after = machine::now_us();
    if (value) {
      const int64_t server_ms = (int64_t(value->counter_value.hi) << 32) | value->counter_value.lo;
      server_minus_machine_ms = server_ms - (before + after) / 2000;
      std::free(value);
      // Each blink started costs round trips: a server far away shows the phases sent by
      // the program instead.
      ok = after - before <= LONGEST_ROUND_TRIP_US;
    }
  }
  xcb_disconnect(c);
  if (!ok) display = nullptr;
  return ok;
}

void x11_blink_close() {
  x11_blink_stop();
  display = nullptr;
}

bool x11_blink_start(const uint32_t* shown, const uint32_t* hidden, const SDL_Rect& r,
                     int64_t now_us, int64_t until_us) {
  x11_blink_stop();
  if (!display || r.w <= 0 || r.h <= 0) return false;
  link = connect_with_sync();
  if (!link) return false;
  const uint32_t bytes = uint32_t(r.w) * uint32_t(r.h) * 4;
  if (bytes > xcb_get_maximum_request_length(link) * 4 - 64) {
    xcb_disconnect(link);
    link = nullptr;
    return false;
  }
  const uint32_t no_exposures[] = {0};
  gc = xcb_generate_id(link);
  xcb_create_gc(link, gc, target, XCB_GC_GRAPHICS_EXPOSURES, no_exposures);
  const uint32_t* images[2] = {hidden, shown};
  for (int i = 0; i < 2; ++i) {
    pictures[i] = xcb_generate_id(link);
    xcb_create_pixmap(link, 24, pictures[i], target, uint16_t(r.w), uint16_t(r.h));
    xcb_put_image(link, XCB_IMAGE_FORMAT_Z_PIXMAP, pictures[i], gc, uint16_t(r.w), uint16_t(r.h), 0, 0,
                  0, 24, bytes, reinterpret_cast<const uint8_t*>(images[i]));
  }
  // The pictures must be there before the blink can be ended through SDL's connection.
  std::free(xcb_get_input_focus_reply(link, xcb_get_input_focus(link), nullptr));
  place = r;
  queue_phases(now_us, until_us);
  return true;
}

void x11_blink_extend(int64_t until_us) {
  if (link && until_us > queued_until_us) queue_phases(queued_until_us, until_us);
}

void x11_blink_stop() {
  if (!link) return;
  // Freed through SDL's connection, the pictures are gone before anything it sends next;
  // the phases still held back on the blink's connection then draw nothing. Should the
  // server have dropped them already, the refusal is no fault of the program's.
  const XErrorHandler before = XSetErrorHandler(ignore_error);
  for (xcb_pixmap_t& p : pictures) {
    XFreePixmap(display, p);
    p = 0;
  }
  XSync(display, False);
  XSetErrorHandler(before);
  xcb_disconnect(link);
  link = nullptr;
}

}  // namespace host::sdl
