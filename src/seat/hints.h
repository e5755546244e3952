// A hint for the person at the keyboard (--hints): F2 in their turn asks the computer for
// its suggestion, which is shown, not played: the cursor frame goes to the piece, then to
// its destination (for a shot alone to the king, for a pass or a turn in place the piece
// alone), and the message strip says it in words; then the frame is where the person's
// cursor is. Nothing of the game changes: the board, the turn, the cursor stay as they
// were, and the next key plays on. Headless the hint thinks by the level's node count at
// once; in the window by the level's time on a worker thread. Every input of the person
// while a hint is thought about or shown ends it, and then reaches the game.
#pragma once
#include <cstdint>
#include <string>

namespace seat {

// `computer_players`: bit 1 player 1, bit 2 player 2 (no hint in the computer's turn).
void start_hints(int level, bool timed, uint8_t computer_players);
void stop_hints();  // every way out of the program
bool hints_on();
// What the last hint (or its refusal) said in the message strip; empty before the first.
const std::string& hint_said();

// The person's live key (the window): true when taken. The hint key asks for a hint;
// while one runs every other key is held and handed over at the next input point.
bool hints_take_key(uint16_t bios_word);
bool hints_take_button();  // a click while a hint runs: it ends the hint and goes nowhere
// A script's key about to be handed over: true when it is the hint key (taken).
bool hints_take_script_key(uint16_t bios_word);

struct HintStep {
  bool busy = false;         // a hint is thought about or shown: look again by wait_end_us
  int64_t wait_end_us = -1;
  uint16_t held_key = 0;     // a key of the person for the game now (0: none)
};
// An input point: the hint goes on (thinks, moves the frame, ends by time).
HintStep hints_input_point();
// Input reaches the game at this input point: a hint shown is put away first.
void hints_interrupted();

}  // namespace seat
