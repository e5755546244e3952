// Tests on the game screen: the board with its pieces and panels as the turn loop shows it,
// the whole picture read back and compared with a full redraw, squares clicked with the
// mouse, the board model checked cell by cell and the error beeps counted.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "lumjoust/lumjoust.h"
#include "mouselib/mouselib.h"
#include "pc/graph/graph.h"
#include "pc/graph/pixels.h"
#include "pc/machine/bios/mouse_driver.h"
#include "pc/machine/devices/mouse.h"
#include "pc/machine/sound/speaker.h"

// Cells compare field by field; found by argument lookup, so they live beside CELLTYPE.
inline bool operator==(const CELLTYPE& a, const CELLTYPE& b) {
  return a.PLAYER == b.PLAYER && a.PIECE == b.PIECE && a.ROTATION == b.ROTATION;
}
inline std::ostream& operator<<(std::ostream& o, const CELLTYPE& c) {
  return o << "{" << int(c.PLAYER) << "," << int(c.PIECE) << "," << int(c.ROTATION) << "}";
}

namespace game_screen_test {

constexpr CELLTYPE EMPTY{0, 0, 0};

// The whole screen, as colour numbers row by row.
inline std::vector<int> picture() {
  std::vector<int> p;
  for (int y = 0; y <= graph::GETMAXY(); ++y)
    for (int x = 0; x <= graph::GETMAXX(); ++x) p.push_back(graph::pixel_at(x, y));
  return p;
}

// A square of the board model that must hold given contents.
struct Cell {
  int x, y;
  CELLTYPE c;
};
inline void expect_cells(const std::vector<Cell>& cells) {
  for (const Cell& cell : cells)
    EXPECT_EQ(PIECEDATA[cell.x][cell.y], cell.c) << "square " << cell.x << "," << cell.y;
}

// Error beeps (1000 Hz for 100 ms) sounded since MARK; the laser's tones are others.
inline int error_beeps(size_t mark) {
  const std::vector<machine::SpeakerChange> made = machine::speaker_changes(mark);
  int n = 0;
  for (size_t i = 0; i + 1 < made.size(); ++i)
    n += made[i].divisor == machine::PIT_HZ / 1000 &&
         made[i + 1].time_us - made[i].time_us == 100000;
  return n;
}

// A click in the middle of cell (COLUMN, ROW) of the grid, the board's or beside it, with
// the left, the right or both buttons ('L', 'R', 'B'): seen pressed once by the driver,
// let go before its next look.
inline void click_cell(char button, int column, int row) {
  machine::HostMouse& m = machine::host_mouse();
  m.x = GRIDSTARTX + column * (BOXSIZE + 1) + BOXSIZE / 2;
  m.y = GRIDSTARTY + row * (BOXSIZE + 1) + BOXSIZE / 2;
  const uint8_t buttons = button == 'L'   ? machine::MOUSE_LEFT
                          : button == 'R' ? machine::MOUSE_RIGHT
                                          : uint8_t(machine::MOUSE_LEFT | machine::MOUSE_RIGHT);
  m.buttons = buttons;
  m.release_at_next_poll = buttons;
  m.moved = true;
}

// A game screen as INITBOARD and a pass of the turn loop leave it, with the pieces that
// PLACE draws, player 1 to move and the mouse (with a driver when MOUSE) held on the board.
// The game starts from its program-start state each time, so a row of a table sees
// nothing of the one before.
inline void start_game_screen(int16_t driver, bool mouse, const std::function<void()>& place) {
  GAMEPOWERON();
  PLAYER1NAME = "Ada";
  PLAYER2NAME = "Grace";
  GD = driver;
  INITGRAPHICS(GD, GM);
  machine::host_mouse() = {};
  machine::remove_mouse_driver();
  if (mouse) machine::install_mouse_driver();
  uint8_t buttons = 0;
  INITMOUSE(MSUCCESS, buttons);
  ASSERT_EQ(MSUCCESS, mouse);
  BUILDGRID();
  place();
  CURRENTPLAYER = 1;
  DRAWCONTROLPANEL();
  DRAWPLAYERSINFO();
  DRAWCREDITS();
  if (MSUCCESS) {
    SHOWMOUSEPOINTER();
    RESTRICTMOUSE(BOARD);
  }
}

// The picture now equals what a full redraw from the board model and the tally draws on a
// lost screen (as after a menu: DIP), and the redraw leaves the model as it was.
inline void expect_picture_as_redrawn() {
  const std::vector<int> shown = picture();
  const DATATYPE board = PIECEDATA;
  INITGRAPHICS(GD, GM);
  DIP = true;
  DOBOARD();
  const std::vector<int> redrawn = picture();
  int differ = 0;
  for (size_t i = 0; i < shown.size(); ++i) differ += shown[i] != redrawn[i];
  EXPECT_EQ(differ, 0) << "pixels differ from a redraw of the model";
  EXPECT_EQ(PIECEDATA, board);
}

}  // namespace game_screen_test
