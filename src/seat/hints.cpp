#include "seat/hints.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/levels.h"
#include "engine/search.h"
#include "seat/keys.h"
#include "lasgraph/input.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "lummenu/playmenu.h"
#include "pc/graph/graph.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/devices/video.h"
#include "seat/board_view.h"
#include "seat/history.h"
#include "seat/notation.h"
#include "seat/thinking.h"

namespace seat {
namespace {

constexpr uint16_t HINT_KEY = 0x3C00;         // F2: a key the game's table has no row for
constexpr int64_t SQUARE_SHOWN_US = 1000000;  // how long the frame stays on each square
constexpr int64_t LOOK_AGAIN_US = 20000;      // while the worker thinks

enum class Phase { idle, thinking, showing };

// What the frame covers: the pixels of one cursor square's frame, put back as they were.
struct Under {
  bool saved = false;
  int left = 0, top = 0, size = 0;
  std::vector<uint8_t> pixels;
};

struct Hints {
  bool on = false;
  int level = engine::DEFAULT_LEVEL;
  bool timed = false;
  uint8_t computer_players = 0;

  bool requested = false;
  uint16_t held_key = 0;
  bool clicked = false;
  Phase phase = Phase::idle;

  // The position at the start of the turn on the board, and the game's positions so far.
  bool turn_known = false;
  engine::Board turn_start;
  GameHistory history;

  engine::Board asked;
  std::thread worker;
  std::atomic<bool> stopping{false};
  std::mutex lock;
  bool answered = false;
  engine::Turn answer;

  int squares[2] = {0, 0};
  int square_count = 0, shown = 0;
  int64_t next_square_us = 0;
  Under person, under;  // under the person's frame, and under the hint's
  std::string said;
};
Hints h;
engine::Search* search = nullptr;  // made with the first hint: 6 MB that most runs never need

void stop_worker() {
  h.stopping = true;
  if (h.worker.joinable()) h.worker.join();
  h.stopping = false;
  thinking_ended(&h);
}

// The pixels under the frame of square (x, y), as DRAWPOINTER draws it.
void save_under(Under& u, int x, int y) {
  u.left = BOXSIZE * x + GRIDSTARTX + x;
  u.top = BOXSIZE * y + GRIDSTARTY + y;
  u.size = BOXSIZE + 2;
  u.pixels.resize(size_t(u.size) * size_t(u.size));
  for (int dy = 0; dy < u.size; ++dy)
    for (int dx = 0; dx < u.size; ++dx)
      u.pixels[size_t(dy) * size_t(u.size) + size_t(dx)] = uint8_t(graph::GETPIXEL(u.left + dx, u.top + dy));
  u.saved = true;
}

void put_back(Under& u) {
  if (!u.saved) return;
  u.saved = false;
  if (!machine::video().graphics) return;
  for (int dy = 0; dy < u.size; ++dy)
    for (int dx = 0; dx < u.size; ++dx)
      graph::PUTPIXEL(u.left + dx, u.top + dy, u.pixels[size_t(dy) * size_t(u.size) + size_t(dx)]);
}

// The frame leaves the person's cursor square: what was there comes back at the end.
void lift_persons_frame() {
  const int color = graph::GETCOLOR();
  save_under(h.person, POINTER.X, POINTER.Y);
  ERASEPOINTER(POINTER.X, POINTER.Y);
  graph::SETCOLOR(color);
}

// The game's own frame, in the person's colour, on square `s`.
void frame_on(int s) {
  const int color = graph::GETCOLOR();
  put_back(h.under);
  save_under(h.under, engine::column(s), engine::row(s));
  DRAWPOINTER(int16_t(engine::column(s)), int16_t(engine::row(s)), POINTERCOLOR);
  graph::SETCOLOR(color);
}

// The message strip says `text` in the game's own way; the credits come back with the
// game's next drawing of the strip.
void say(const std::string& text) {
  h.said = text;
  const int color = graph::GETCOLOR();
  const std::string was = LINKSTRIP;
  LINKSTRIP = text;
  DRAWCREDITS();
  LINKSTRIP = was;
  graph::SETCOLOR(color);
}

void end_hint() {
  if (h.phase == Phase::thinking) stop_worker();
  if (h.phase == Phase::showing) {  // in the opposite order of the drawing
    put_back(h.under);
    put_back(h.person);
  }
  h.phase = Phase::idle;
}

bool persons_turn() {
  return CURRENTPLAYER >= 1 && CURRENTPLAYER <= 2 && !(h.computer_players & CURRENTPLAYER) &&
         board_waits_for(CURRENTPLAYER, false);
}

void show(const engine::Turn& t) {
  const engine::Board& b = h.asked;
  const int passed = t.type == engine::Turn::PASS ? pass_piece(b, {POINTER.X, POINTER.Y}) : -1;
  h.square_count = 1;
  switch (t.type) {
    case engine::Turn::SHOT: h.squares[0] = b.firing_king(b.side); break;
    case engine::Turn::PASS: h.squares[0] = passed >= 0 ? passed : b.firing_king(b.side); break;
    case engine::Turn::ROTATE: h.squares[0] = t.from; break;
    case engine::Turn::MOVE:
      h.squares[0] = t.from;
      h.squares[1] = t.to;
      h.square_count = 2;
      break;
  }
  if (h.squares[0] < 0) return;  // no king: no turn to suggest
  say(hint_sentence(t, b, passed));
  h.phase = Phase::showing;
  h.shown = 0;
  lift_persons_frame();
  frame_on(h.squares[0]);
  h.next_square_us = machine::now_us() + SQUARE_SHOWN_US;
}

void begin_hint() {
  if (!LINKNOTICE.empty()) {  // a game between two machines: as Load, refused
    if (machine::video().graphics && !EDIT) say("NO HINTS IN A GAME BETWEEN TWO MACHINES!");
    return;
  }
  if (!persons_turn() || !h.turn_known) return;  // the computer's turn: the key goes nowhere
  const engine::Board b = game_board();
  if (b.over()) return;
  if (b.hash != h.turn_start.hash) {  // a piece moved or turned, not confirmed yet
    say("HINT: UNDO YOUR MOVE FIRST!");
    return;
  }
  if (!search) search = new engine::Search();
  engine::Limits limits = engine::level_limits(h.level, h.timed, 0);
  limits.margin = 0;  // a hint names the best turn it found, at every level
  limits.history = h.history.before;
  h.asked = b;
  if (!h.timed) {
    show(search->run(b, limits).best);
    return;
  }
  h.answered = false;
  h.phase = Phase::thinking;
  thinking_began(&h);
  h.worker = std::thread([b, limits] {
    const engine::Result result = search->run(b, limits, &h.stopping);
    std::lock_guard<std::mutex> guard(h.lock);
    if (!h.stopping) {
      h.answer = result.best;
      h.answered = true;
    }
  });
}

// The position at the start of each turn on the board: the first input point of the turn
// is the turn loop's own, before any selection.
void follow_turns() {
  const bool board = CURRENTPLAYER >= 1 && CURRENTPLAYER <= 2 && board_waits_for(CURRENTPLAYER, false);
  if (!board) {
    h.turn_known = false;
    return;
  }
  if (h.turn_known && h.turn_start.side == CURRENTPLAYER) return;
  h.turn_start = game_board();
  h.turn_known = true;
  h.history.see(h.turn_start);
}

}  // namespace

void start_hints(int level, bool timed, uint8_t computer_players) {
  h.on = true;
  h.level = level;
  h.timed = timed;
  h.computer_players = computer_players;
}

bool hints_on() { return h.on; }

const std::string& hint_said() { return h.said; }

void stop_hints() {
  if (!h.on) return;
  if (h.phase == Phase::thinking) stop_worker();
  h.phase = Phase::idle;
}

bool hints_take_key(uint16_t word) {
  if (!h.on) return false;
  if (word == HINT_KEY) {
    h.requested = true;
    return true;
  }
  if (h.phase == Phase::idle && !h.requested) return false;
  h.held_key = word;  // the game reads the last key waiting, as here
  return true;
}

bool hints_take_button() {
  if (!h.on || (h.phase == Phase::idle && !h.requested)) return false;
  h.clicked = true;
  return true;
}

bool hints_take_script_key(uint16_t word) {
  if (!h.on || word != HINT_KEY) return false;
  h.requested = true;
  return true;
}

HintStep hints_input_point() {
  HintStep step;
  if (!h.on) return step;
  follow_turns();
  if (h.held_key || h.clicked) {
    h.requested = false;
    end_hint();
    step.held_key = h.held_key;
    h.held_key = 0;
    h.clicked = false;
    return step;
  }
  if (h.requested) {
    h.requested = false;
    end_hint();
    begin_hint();
  }
  if (h.phase != Phase::idle && !persons_turn()) end_hint();
  const int64_t now = machine::now_us();
  if (h.phase == Phase::thinking) {
    bool answered = false;
    engine::Turn turn;
    {
      std::lock_guard<std::mutex> guard(h.lock);
      answered = h.answered;
      turn = h.answer;
    }
    if (!answered) {
      step.busy = true;
      step.wait_end_us = now + LOOK_AGAIN_US;
      return step;
    }
    stop_worker();
    h.phase = Phase::idle;
    show(turn);
  }
  if (h.phase == Phase::showing && now >= h.next_square_us) {
    if (++h.shown < h.square_count) {
      frame_on(h.squares[h.shown]);
      h.next_square_us = now + SQUARE_SHOWN_US;
    } else {
      end_hint();
    }
  }
  if (h.phase == Phase::showing) {
    step.busy = true;
    step.wait_end_us = h.next_square_us;
  }
  return step;
}

void hints_interrupted() {
  if (h.on) end_hint();
}

}  // namespace seat
