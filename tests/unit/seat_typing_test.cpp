// A seat's typing on a board that does not take its turn: no game runs here, so every key
// the seat types goes nowhere and each turn it finishes is still its own to play.
#include <gtest/gtest.h>

#include <vector>

#include "../common/initial_position.h"
#include "game_screen_fixture.h"
#include "pc/machine/bios/keyboard.h"
#include "seat/keys.h"
#include "seat/seat.h"

namespace {

// A source that answers at once with one move (a legal one: the keys alone decide).
seat::TurnSource one_move() {
  seat::TurnSource source;
  source.ready = [](const engine::Board&, engine::Turn& turn) {
    turn = engine::Turn{engine::Turn::MOVE, uint8_t(engine::square(1, 1)), uint8_t(engine::square(1, 2)), 3, false};
    return true;
  };
  return source;
}

// The keys the seat types over `points` input points.
std::vector<uint16_t> typed(int points) {
  std::vector<uint16_t> keys;
  for (int i = 0; i < points; ++i) {
    int64_t wait_end = -1;
    if (seat::input_point(wait_end) != seat::Step::delivered) break;
    while (machine::key_waiting()) keys.push_back(machine::key_pop());
  }
  return keys;
}

struct SeatTyping : ::testing::Test {
  void SetUp() override { game_screen_test::start_game_screen(9, true, place_initial_position); }
  void TearDown() override { seat::leave_seats(); }
};

TEST_F(SeatTyping, ATurnRefusedTwiceOnOneBoardGivesWayToTheShotAlone) {
  seat::take_seat(1, one_move(), false);
  const engine::Board board = engine::initial_board();
  engine::Turn move;
  one_move().ready(board, move);
  const std::vector<uint16_t> turn = seat::keys_for(move, board, {POINTER.X, POINTER.Y}, -1);
  const std::vector<uint16_t> shot = seat::keys_for(engine::Turn{}, board, {POINTER.X, POINTER.Y}, -1);
  std::vector<uint16_t> expected = turn;
  expected.push_back(seat::undo_key());
  expected.insert(expected.end(), turn.begin(), turn.end());
  expected.push_back(seat::undo_key());
  expected.insert(expected.end(), shot.begin(), shot.end());
  EXPECT_EQ(typed(int(expected.size())), expected);
}

TEST_F(SeatTyping, AButtonHeldFromThePersonsTurnIsLetGoAtTheSeatsFirstKey) {
  machine::host_mouse().buttons = machine::MOUSE_LEFT;
  seat::take_seat(1, one_move(), false);
  ASSERT_EQ(typed(1).size(), 1u);
  EXPECT_EQ(machine::host_mouse().buttons, 0);
}

}  // namespace
