// The game at this keyboard in a game between two machines. At each input point it keeps
// the game and the link in step: the name typed here goes to the other side and the
// other's name comes into the menu; on the board both sides say they chose to play and the
// host starts the game; each turn made here goes out with the hash of the state after it;
// the other player's turns come in through a seat, held to the rules, and the state after
// each is held to the other side's hash; giving up goes both ways. Whatever goes wrong ends
// the game between the machines with the reason, and the game goes on at this keyboard.
#pragma once
#include <cstdint>

namespace seat {

// `local`: the player at this keyboard (1 for the host, 2 for the joiner). `paced`: the
// other player's keys at a person's pace (the window).
void start_netplay(uint8_t local, bool paced);

enum class NetStep { none, waiting };
// An input point: `waiting` (until `wait_end_us`) while the game must wait for the other
// side (the choice to play, the start); then the link has been waited on in real time.
NetStep netplay_input_point(int64_t& wait_end_us);

// While held (the screen of the wait for the other side), every input point waits on the
// link: nothing of a script reaches that screen.
void netplay_hold(bool held);

// The person's key while the board waits for the other side to choose to play: true
// when it goes nowhere (all but the play menu and Alt+Q).
bool netplay_takes_key(uint16_t bios_word);

// The hash of the game's state that both sides compare: the board and the player to
// move (each side counts the tally from the same turns by the same rules).
uint64_t state_hash();

}  // namespace seat
