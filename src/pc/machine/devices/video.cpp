/*
 * Keeps the one display state and counts its changes, so that a host can tell a new picture by the
 * generation number.
 */
#include "pc/machine/devices/video.h"

#include <cstring>

#include "pc/machine/seam/input.h"

namespace machine {

Video& video() {
  static Video v;
  return v;
}

void mark_video_changed() {
  ++video().generation;
  note_activity();
}

void set_text_mode() {
  Video& v = video();
  v.graphics = false;
  v.bios_mode = 3;
  // A fresh Graphics drops the old picture, palette and layout flag together.
  v.gfx = Graphics{};
  uint8_t* cells = text_cells();
  for (int i = 0; i < TEXT_CELLS; ++i) {
    cells[2 * i] = ' ';
    cells[2 * i + 1] = 0x07;
  }
  v.cursor = TextCursor{};
  mark_video_changed();
}

}  // namespace machine
