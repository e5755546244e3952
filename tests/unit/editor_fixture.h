// The board editor driven input by input, as a player would from a game: a game screen
// with the pieces given, Alt+E just read, then EDITBOARD with a list of inputs. The list
// also holds marks that look at the editor where it waits for its next input:
//   "Left", "a", "AltQ", "Left*3" ...   keys ("*3": three times)
//   "L(-2,3)", "R(0,3)", "B(4,4)"       a left, right or both-button click on a cell
//   "="    the picture and the model now, to be compared with a fresh editor screen
//   "=0"   the same after a redraw that leaves the starting-player square unpainted
//   "@x,y" the pointer is on cell (x, y)
//   "?msg" the text screen shows the missing-king message
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "../common/initial_position.h"
#include "game_screen_fixture.h"
#include "lasgraph/figures.h"
#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "lumjoust/lumjoust.h"
#include "lummenu/editor.h"
#include "machine_fixture.h"
#include "pc/graph/graph.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/video.h"

namespace editor_test {

using game_screen_test::click_cell;
using game_screen_test::EMPTY;
using game_screen_test::error_beeps;
using game_screen_test::picture;

// Box counts as [box 1 kinds 1..6, box 2 kinds 1..6].
using Counts = std::vector<int>;
inline const Counts ENTRY = {1, 7, 7, 7, 8, 0, 1, 7, 7, 7, 8, 0};  // from the initial position

inline Counts counts() {
  Counts c;
  for (int s = 1; s <= 2; ++s)
    for (int k = 1; k <= 6; ++k) c.push_back(KILLS[s][k]);
  return c;
}

inline std::string text_row(int row) {
  std::string s;
  for (int x = 0; x < 80; ++x) s += char(machine::text_cells()[2 * ((row - 1) * 80 + x)]);
  return s;
}

// What the editor showed at a "=" mark.
struct Look {
  std::vector<int> shown;
  DATATYPE board;
  Counts boxes;
  uint8_t player;
  POINTERTYPE pointer;
  bool painted;
  std::string where;  // the mark's place in the inputs, for the failure message
};

struct Editor : ::testing::Test {
  static inline std::deque<std::string> inputs;
  static inline std::vector<Look> looks;
  static inline int extra_inputs = 0;
  static inline int messages = 0;  // "?msg" marks that found the message
  void SetUp() override {
    machine_test::install_host(next_input);
    inputs.clear();
    looks.clear();
    extra_inputs = 0;
    messages = 0;
  }
  void TearDown() override {
    graph::RESTORECRTMODE();
    inputs.clear();
  }

  static uint16_t key_of(const std::string& t) {
    auto ext = [](uint8_t scan) { return uint16_t(scan << 8); };
    if (t == "Up") return ext(0x48);
    if (t == "Down") return ext(0x50);
    if (t == "Left") return ext(0x4B);
    if (t == "Right") return ext(0x4D);
    if (t == "Home") return ext(0x47);
    if (t == "End") return ext(0x4F);
    if (t == "PgUp") return ext(0x49);
    if (t == "PgDn") return ext(0x51);
    if (t == "AltQ") return ext(0x10);
    if (t == "AltE") return ext(0x12);
    if (t == "AltS") return ext(0x1F);
    if (t == "AltL") return ext(0x26);
    if (t == "AltC") return ext(0x2E);
    if (t == "AltB") return ext(0x30);
    if (t == "F1") return ext(0x3B);
    if (t == "Esc") return 0x011B;
    if (t == "Enter") return 0x1C0D;
    if (t.size() != 1) ADD_FAILURE() << "unknown input " << t;
    return uint16_t(uint8_t(t[0]));
  }

  static void look(bool painted, size_t left) {
    looks.push_back({picture(), PIECEDATA, counts(), CURRENTPLAYER, POINTER, painted,
                     "mark with " + std::to_string(left) + " inputs left"});
  }

  // The harness hook: the program waits for input.
  static void next_input(bool) {
    while (!inputs.empty()) {
      const std::string t = inputs.front();
      if (t == "=" || t == "=0") {
        look(t == "=", inputs.size() - 1);
      } else if (t[0] == '@') {
        const int x = std::atoi(t.c_str() + 1), y = std::atoi(t.c_str() + t.find(',') + 1);
        EXPECT_EQ(POINTER.X, x) << t;
        EXPECT_EQ(POINTER.Y, y) << t;
      } else if (t == "?msg") {
        EXPECT_FALSE(machine::video().graphics) << "the message is on the text screen";
        EXPECT_EQ(text_row(12).substr(21, 45), "You must have both Kings setup to continue...");
        EXPECT_EQ(text_row(25).substr(0, 36), "Press any key to edit setup again...");
        ++messages;
      } else {
        break;
      }
      inputs.pop_front();
    }
    if (inputs.empty()) {
      ADD_FAILURE() << "the editor waited with nothing more to do";
      // Both kings may be missing; a runaway editor is stopped here.
      if (++extra_inputs > 3) throw std::runtime_error("editor did not end");
      machine::key_push(key_of("AltQ"));
      return;
    }
    const std::string t = inputs.front();
    inputs.pop_front();
    if (t.size() > 3 && t[1] == '(' && (t[0] == 'L' || t[0] == 'R' || t[0] == 'B')) {
      const int column = std::atoi(t.c_str() + 2), row = std::atoi(t.c_str() + t.find(',') + 1);
      click_cell(t[0], column, row);
      return;
    }
    machine::key_push(key_of(t));
  }

  // A game screen with the initial position (or PIECES, when given), player 1 to move, as
  // a pass of the turn loop leaves it when Alt+E has just been read.
  using Placer = void (*)();
  static void start(int16_t driver, bool mouse = true, Placer pieces = place_initial_position) {
    looks.clear();
    game_screen_test::start_game_screen(driver, mouse, pieces);
    POINTER = OLDPOINTER = {3, 3};
    SKIP = EDIT = true;  // Alt+E
  }

  // Keys that take the pointer to cell (C, R) from anywhere, where it may move: up-left
  // until it rests on the eraser (-2, 1), then right and down.
  static std::vector<std::string> to(int c, int r) {
    std::vector<std::string> keys = {"Home*9"};
    if (c >= 0) keys.push_back("Right*" + std::to_string(c == 9 ? 9 : c + 1));
    if (r == 0) keys.push_back("Up");
    if (r > 1) keys.push_back("Down*" + std::to_string(r - 1));
    return keys;
  }
  // Accept on cell (C, R).
  static std::vector<std::string> pick(int c, int r) {
    std::vector<std::string> keys = to(c, r);
    keys.push_back("a");
    return keys;
  }

  // Expands "Left*3" and runs the editor on the inputs; false when it had to be stopped.
  static bool edit(const std::vector<std::string>& list) {
    inputs.clear();
    for (const std::string& t : list) {
      const size_t star = t.find('*');
      const int n = star == std::string::npos ? 1 : std::atoi(t.c_str() + star + 1);
      for (int i = 0; i < n; ++i) inputs.push_back(t.substr(0, star));
    }
    try {
      EDITBOARD();
    } catch (const std::runtime_error&) {
      return false;
    }
    EXPECT_TRUE(inputs.empty()) << "inputs left unused: " << inputs.size();
    return true;
  }

  // Each look against the editor screen drawn afresh from its board and player: the same
  // pixels, and box counts derived from the board equal to the counts the editor kept.
  static void expect_looks_as_fresh() {
    for (const Look& l : looks) {
      SCOPED_TRACE(l.where);
      INITGRAPHICS(GD, GM);
      PIECEDATA = l.board;
      CURRENTPLAYER = l.player;
      POINTER = l.pointer;
      KILLS[1][6] = KILLS[2][6] = 0;
      EDIT = true;
      SKIP = false;
      DOEDITBOARD();
      if (l.painted) FILLPLAYERBOX();
      DRAWPOINTER(l.pointer.X, l.pointer.Y, REFLECTORCOLOR);
      const std::vector<int> fresh = picture();
      int differ = 0;
      std::string where;
      for (size_t i = 0; i < fresh.size(); ++i) {
        if (fresh[i] == l.shown[i]) continue;
        if (differ++ < 4) {
          const int w = graph::GETMAXX() + 1;
          where += " (" + std::to_string(int(i) % w) + "," + std::to_string(int(i) / w) + ") " +
                   std::to_string(l.shown[i]) + " not " + std::to_string(fresh[i]);
        }
      }
      EXPECT_EQ(differ, 0) << "pixels differ from a fresh editor screen:" << where;
      EXPECT_EQ(counts(), l.boxes) << "box counts differ from those of a fresh editor screen";
    }
  }
};

}  // namespace editor_test
