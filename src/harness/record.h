// --record-input: what the player does in the window becomes a script that plays it back.
//
// While recording, the player's keys, buttons and pointer motion do not reach the machine
// when they happen: they wait in a queue and are handed over at the program's input
// points, one input per point, exactly as a script's commands are. So the file written,
// one command for each input handed over and a `wait` for the machine time between, is
// what the script runner does at the same input points, and a headless replay comes to
// the same end. Pointer motion is handed over (and written) only at input points, where
// the program can see it; motion in between is left out.
#pragma once
#include <cstdint>
#include <string>

namespace harness {

// Starts recording into FILE. False when it cannot be written.
bool record_input_to(const std::string& path);
bool recording_input();

// The player's input, queued until an input point.
void record_key(uint16_t bios_word);
void record_button(uint8_t button, bool down);
void record_pointer(int x, int y);  // the pointer is now at this screen pixel
void record_pointer_placed();       // the program put the pointer: motion before is void

// The new-game menu opened with NAME for PLAYER (a seat's): written as a `name` line.
void record_opening_name(int player, const std::string& name);
// A key another seat (the computer) typed at this input point: written as the player's.
void record_typed_key(uint16_t bios_word);

// An input point: hands over the pointer's new place and the next queued input, writing
// them. True when something was handed over.
bool record_input_point();

// The end of the run: the file is complete.
void finish_input_record();

}  // namespace harness
