#include "seat/seat.h"

#include <algorithm>
#include <vector>

#include "lasgraph/state.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/devices/mouse.h"
#include "seat/board_view.h"
#include "seat/keys.h"

namespace seat {
namespace {

// A person's pace: about six keys a second, and never a whole turn in under half a second.
constexpr int64_t KEY_GAP_US = 166000;
constexpr int64_t SHORTEST_TURN_US = 500000;
// How often a seat that is not ready looks again.
constexpr int64_t LOOK_AGAIN_US = 20000;
// A turn the game refused this often on one board is given up for the shot alone, which
// the game takes whenever nothing is selected.
constexpr int REFUSALS_BEFORE_SHOT = 2;

struct Side {
  bool seated = false;
  TurnSource source;
};
Side sides[3];
bool paced = false;
std::function<void(uint16_t)> typed;

// The turn being typed.
struct Plan {
  uint8_t player = 0;
  std::vector<uint16_t> keys;
  size_t next = 0;
  int64_t started_us = -1;  // when the seat first saw its turn
  int64_t next_key_us = 0;
  bool disturbed = false;   // the person's key came between: take the turn back first
  bool away = false;        // the board was left (a menu, a text screen) during the turn
  uint64_t board_hash = 0;  // the board the keys were planned on
  int refusals = 0;         // turns typed whole on that board that left it the seat's turn
};
Plan plan;

bool typing_for(uint8_t player) {
  return plan.player == player && plan.next > 0 && plan.next < plan.keys.size();
}

uint8_t waiting_seat() {
  for (uint8_t p = 1; p <= 2; ++p)
    if (sides[p].seated && board_waits_for(p, typing_for(p))) return p;
  return 0;
}

// A button the person still holds from their own turn would join every key the seat types
// (the game reads a held button as a click on the cursor's square, so each turn typed
// would be a selection somewhere else). The seat's turn lets go of it, as it drops the
// person's clicks.
void let_go_of_buttons() {
  machine::HostMouse& mouse = machine::host_mouse();
  if (!mouse.buttons && !mouse.release_at_next_poll && !mouse.unseen_presses) return;
  mouse.buttons = mouse.release_at_next_poll = mouse.unseen_presses = 0;
  mouse.moved = true;
}

void deliver(uint16_t key, int64_t now) {
  let_go_of_buttons();
  machine::key_push(key);
  if (typed) typed(key);
  plan.next_key_us = now + KEY_GAP_US;
}

}  // namespace

void take_seat(uint8_t player, TurnSource source, bool is_paced) {
  sides[player] = {true, std::move(source)};
  paced = is_paced;
}

void on_typed(std::function<void(uint16_t)> t) { typed = std::move(t); }

Step input_point(int64_t& wait_end_us) {
  const uint8_t player = waiting_seat();
  if (player == 0) {
    if (!sides[CURRENTPLAYER <= 2 ? CURRENTPLAYER : 0].seated)
      plan = Plan{};  // the person's turn
    else
      plan.away = true;  // a menu or a text screen is up
    return Step::none;
  }
  const int64_t now = machine::now_us();
  if (plan.player != player) {
    plan = Plan{};
    plan.player = player;
  }
  if (plan.started_us < 0) plan.started_us = now;
  if (plan.away) {  // the board is back: a key's gap before the next key
    plan.away = false;
    plan.next_key_us = now + KEY_GAP_US;
  }

  // All keys typed and still this player's turn, or the person came between: Undo, then
  // the turn again from its start.
  if (plan.next > 0 && (plan.next >= plan.keys.size() || plan.disturbed)) {
    if (paced && now < plan.next_key_us) {
      wait_end_us = plan.next_key_us;
      return Step::waiting;
    }
    if (!plan.disturbed) ++plan.refusals;
    plan.keys.clear();
    plan.next = 0;
    plan.disturbed = false;
    deliver(undo_key(), now);
    return Step::delivered;
  }
  if (plan.keys.empty()) {
    plan.disturbed = false;
    // Always the board as the game has it now: a load, the editor or an undone turn may
    // have changed it since the seat last looked.
    const engine::Board board = game_board();
    if (board.hash != plan.board_hash) {
      plan.board_hash = board.hash;
      plan.refusals = 0;
    }
    engine::Turn turn;
    if (!sides[player].source.ready(board, turn)) {
      wait_end_us = now + LOOK_AGAIN_US;
      return Step::waiting;
    }
    if (plan.refusals >= REFUSALS_BEFORE_SHOT) turn = engine::Turn{engine::Turn::SHOT, 0, 0, 0, false};
    plan.keys = keys_for(turn, board, {POINTER.X, POINTER.Y}, sides[player].source.aim ? sides[player].source.aim() : -1);
    plan.next = 0;
    if (paced) {
      const int64_t gaps = int64_t(plan.keys.size() - 1) * KEY_GAP_US;
      plan.next_key_us = std::max({now, plan.next_key_us, plan.started_us + SHORTEST_TURN_US - gaps});
    }
  }
  if (paced && now < plan.next_key_us) {
    wait_end_us = plan.next_key_us;
    return Step::waiting;
  }
  deliver(plan.keys[plan.next++], now);
  return Step::delivered;
}

bool takes_key(uint16_t word) {
  if (waiting_seat() == 0) return false;
  if (is_play_menu_or_quit_key(word)) {
    plan.disturbed = true;
    return false;
  }
  return true;
}

bool takes_button() { return waiting_seat() != 0; }

void leave_seat(uint8_t player) {
  if (player > 2 || !sides[player].seated) return;
  if (sides[player].source.stop) sides[player].source.stop();
  sides[player] = Side{};
  if (plan.player == player) plan = Plan{};
}

void leave_seats() {
  for (Side& side : sides) {
    if (side.seated && side.source.stop) side.source.stop();
    side = Side{};
  }
  plan = Plan{};
  typed = nullptr;
}

}  // namespace seat
