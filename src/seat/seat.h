// A seat at the board for a player who is not the person at the keyboard: the computer,
// or the player at another machine. At each input point of its player's turn on the board
// it types the turn its source gives, one key an input point, as the person would type it
// (at a person's pace in the window, at once headless); during that turn the person's keys
// are not taken, but for the play menu and Alt+Q. A seat waits while a menu, a text
// screen, the editor or the game-over screen is up; a turn it was typing when the person
// opened the play menu is taken back (Undo) and typed again from the start.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/board.h"
#include "engine/turns.h"

namespace seat {

// Where a seat's turns come from.
struct TurnSource {
  // Asked at every input point of the seat's turn; true, with `turn`, once it is ready.
  std::function<bool(const engine::Board& board, engine::Turn& turn)> ready;
  // Every way out: whatever runs for the source stops.
  std::function<void()> stop;
  // Where the cursor is to be for a shot alone or a pass (keys_for's `aim`), or none.
  std::function<int()> aim;
};

// Seats `player` (1 or 2) with `source`. `paced`: keys at a person's pace (the window).
void take_seat(uint8_t player, TurnSource source, bool paced);
// Called with each key a seat types (the input recording writes it down).
void on_typed(std::function<void(uint16_t bios_word)> typed);

enum class Step { none, delivered, waiting };
// An input point: a seat's key is handed over (delivered), or the seat's player is to
// move and the seat is not ready yet (waiting, until `wait_end_us` at the latest), or it
// is no seat's turn (none).
Step input_point(int64_t& wait_end_us);
// The person's key during a seat's turn: true when the seat takes it (it then goes
// nowhere), false for the play menu and Alt+Q, which reach the game.
bool takes_key(uint16_t bios_word);
bool takes_button();  // a click during a seat's turn goes nowhere either

// Every way out of the program: the sources stop, the seats are given up.
void leave_seats();
// One seat given up: the person at the keyboard plays that side from now on.
void leave_seat(uint8_t player);

}  // namespace seat
