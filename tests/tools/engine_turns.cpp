// engine_turns game SEED PLIES: one random game from the initial position that no turn
// ends, a line a ply: {"player": N, "turn": ..., "keys": [...], "after": [...]}.
// engine_turns SEED POSITIONS TURNS: positions of random games and, for each, the engine's
// view of some of its turns, for a check against the game itself. One JSON object a line:
//   {"board": [[owner, kind, facing] x 64 by square], "side": N, "turns": [
//      {"turn": "move e2-e4 down", "keys": ["Right", ...], "legal": true,
//       "after": [...64 cells...], "side": N, "over": false}, ...]}
// The keys start with the cursor on (0, 0). An illegal turn ("legal": false) is a piece
// of the side to move sent to a square its rule refuses; the game should change nothing.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/board.h"
#include "engine/turns.h"
#include "harness/script.h"
#include "seat/keys.h"
#include "../common/random_game.h"

namespace {

std::string cells(const engine::Board& b) {
  std::string out = "[";
  for (int s = 0; s < 64; ++s) {
    out += s ? "," : "";
    out += "[" + std::to_string(b.owner[s]) + "," + std::to_string(b.kind[s]) + "," +
           std::to_string(b.rotation[s]) + "]";
  }
  return out + "]";
}

std::string keys_json(const std::vector<uint16_t>& keys) {
  std::string out = "[";
  for (size_t i = 0; i < keys.size(); ++i) out += (i ? ",\"" : "\"") + harness::key_spec(keys[i]) + "\"";
  return out + "]";
}

// The keys of an attempt to move the piece on `from` to `to`: select, walk, Accept.
std::vector<uint16_t> attempt_keys(const engine::Board& b, int from, int to) {
  engine::Turn t;
  t.type = engine::Turn::MOVE;
  t.from = uint8_t(from);
  t.to = uint8_t(to);
  t.facing = b.rotation[from];
  std::vector<uint16_t> keys = seat::keys_for(t, b, {0, 0});
  keys.pop_back();  // no confirmation: the game refuses at the destination
  return keys;
}

}  // namespace

int play_game(unsigned seed, int plies) {
  std::mt19937 random(seed);
  engine::TurnList turns;
  engine::Board b = engine::initial_board();
  for (int ply = 0; ply < plies; ++ply) {
    engine::generate_all(b, turns);
    engine::Turn t;
    engine::Board after;
    do {  // a turn that leaves both kings standing
      t = turns.turn[random() % unsigned(turns.size)];
      after = b;
      engine::make(after, t);
    } while (after.over());
    std::printf("{\"player\":%d,\"turn\":\"%s\",\"keys\":%s,\"after\":%s}\n", b.side,
                engine::describe(t).c_str(), keys_json(seat::keys_for(t, b, {0, 0})).c_str(), cells(after).c_str());
    b = after;
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "game") return play_game(unsigned(std::atoi(argv[2])), std::atoi(argv[3]));
  if (argc != 4) {
    std::fprintf(stderr, "usage: engine_turns SEED POSITIONS TURNS\n");
    return 2;
  }
  std::mt19937 random(unsigned(std::atoi(argv[1])));
  const int positions = std::atoi(argv[2]), per_position = std::atoi(argv[3]);
  engine::TurnList turns;
  for (int n = 0; n < positions;) {
    const int length = 2 + int(random() % 80);
    engine::Board b = random_game(random, length);
    if (b.over()) continue;
    ++n;
    std::string line = "{\"board\":" + cells(b) + ",\"side\":" + std::to_string(b.side) + ",\"turns\":[";
    engine::generate_all(b, turns);
    for (int i = 0; i < per_position; ++i) {
      line += i ? "," : "";
      if (i == per_position - 1) {
        // The last probe is refused by the game's rules: a piece of the side to move
        // sent to a square it may not reach (there is always one: its own king's).
        int from;
        do from = int(random() % 64);
        while (b.owner[from] != b.side || b.kind[from] == engine::KING);
        int to;
        do to = int(random() % 64);
        while (to == from || engine::legal_destination(b, from, to));
        line += "{\"turn\":\"refused " + std::to_string(from) + "-" + std::to_string(to) +
                "\",\"keys\":" + keys_json(attempt_keys(b, from, to)) + ",\"legal\":false,\"after\":" +
                cells(b) + ",\"side\":" + std::to_string(b.side) + ",\"over\":false}";
        continue;
      }
      // Half of the probes among the turns that fire, where there are any.
      engine::TurnList fired;
      for (int k = 0; k < turns.size; ++k)
        if (turns.turn[k].fire || turns.turn[k].type == engine::Turn::SHOT) fired.add(turns.turn[k]);
      const engine::TurnList& from = (i % 2 && fired.size) ? fired : turns;
      const engine::Turn t = from.turn[random() % unsigned(from.size)];
      engine::Board after = b;
      engine::make(after, t);
      line += "{\"turn\":\"" + engine::describe(t) + "\",\"keys\":" + keys_json(seat::keys_for(t, b, {0, 0})) +
              ",\"legal\":true,\"after\":" + cells(after) + ",\"side\":" + std::to_string(after.side) +
              ",\"over\":" + (after.over() ? "true" : "false") + "}";
    }
    std::printf("%s]}\n", line.c_str());
  }
  return 0;
}
